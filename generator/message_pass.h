#pragma once
// The message pass: MSGINFO.BBS held for the run, MESSAGES.RA walked record by record into
// the areas table; then the system's call total from SYSINFO.BBS.

#include "common/file_fault.h"
#include "generator/generator_console.h"
#include "generator/run_state.h"
#include "os/file_system.h"

namespace tly {

// Writes its status line, fills run.msg_info, run.tables.AreasTable and run.totals.TotalCalls.
// It stops at the first fault and returns it: a file that cannot be opened, and a failed read
// of SYSINFO.BBS, are for the error box; a read of MESSAGES.RA or MSGINFO.BBS failing after
// the open is a fatal run-time error.
[[nodiscard]] FileFault RunMessagePass(RunState& run, FileSystem& files, GeneratorConsole& console);

}  // namespace tly
