#pragma once
// The message pass: MSGINFO.BBS held for the run, MESSAGES.RA walked record by record into
// the areas table; then the system's call total from SYSINFO.BBS.

#include "console/files.h"
#include "generator/generator_console.h"
#include "generator/run_state.h"

namespace tly {

// Writes its status line, fills run.MsgInfo, run.Tables.AreasTable and run.Totals.TotalCalls.
// A file that cannot be opened shows the error box; a read failing after the open is a fatal
// run-time error.
void RunMessagePass(RunState& run, FileSystem& files, GeneratorConsole& console);

}  // namespace tly
