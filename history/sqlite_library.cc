#include "history/sqlite_library.h"

#include <dlfcn.h>

namespace tly {

const sqlite3_api_routines* sqlite3_api = nullptr;

namespace {

// The library hands its table to each automatic extension when a connection opens; this one
// only keeps it.
const sqlite3_api_routines* handed = nullptr;

int KeepTable(sqlite3*, char**, const sqlite3_api_routines* table) {
  handed = table;
  return SQLITE_OK;
}

template <typename Function>
Function* Symbol(void* library, const char* name) {
  return reinterpret_cast<Function*>(dlsym(library, name));
}

std::string Load() {
  // The name the package's dependency provides.
  void* library = dlopen("libsqlite3.so.0", RTLD_LAZY | RTLD_LOCAL);
  if (library == nullptr) {
    const char* error = dlerror();
    return error != nullptr ? error : "libsqlite3.so.0 cannot be loaded";
  }
  // The few calls that reach the table, by name; the library is never unloaded.
  auto* auto_extension = Symbol<int(void (*)())>(library, "sqlite3_auto_extension");
  auto* cancel_extension = Symbol<int(void (*)())>(library, "sqlite3_cancel_auto_extension");
  auto* open = Symbol<int(const char*, sqlite3**, int, const char*)>(library, "sqlite3_open_v2");
  auto* close = Symbol<int(sqlite3*)>(library, "sqlite3_close");
  if (!auto_extension || !cancel_extension || !open || !close) {
    return "libsqlite3.so.0 lacks the functions of an extension";
  }
  // SQLite's own way to an extension's entry point: the function of this type, cast.
  const auto entry = reinterpret_cast<void (*)()>(&KeepTable);
  if (auto_extension(entry) != SQLITE_OK) return "SQLite takes no extension";
  sqlite3* db = nullptr;
  open(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  close(db);
  cancel_extension(entry);
  if (handed == nullptr) return "SQLite gave no table of its functions";
  sqlite3_api = handed;
  return {};
}

}  // namespace

const std::string& LoadSqlite() {
  static const std::string outcome = Load();
  return outcome;
}

}  // namespace tly
