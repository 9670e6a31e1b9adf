#pragma once
// SQLite, loaded the first time a history is opened rather than at every start: most runs keep
// no history, and loading and relocating the library (and the maths library it needs) took
// longer than such a run's own work. Include this instead of <sqlite3.h>: each sqlite3_*
// call goes through the library's own table of its functions (sqlite3ext.h), so a call that
// is new in the history's code needs no edit here.

#include <sqlite3ext.h>

#include <string>

namespace tly {

// The library's table; null until LoadSqlite succeeds.
extern const sqlite3_api_routines* sqlite3_api;

// Loads the library once a process: "" when its functions are at hand, else what failed.
const std::string& LoadSqlite();

}  // namespace tly
