#pragma once
// The user pass: USERS.BBS record by record into the run totals and the seven user tables,
// with the ten-cell progress track.

#include "common/counted_string.h"
#include "common/file_fault.h"
#include "generator/generator_console.h"
#include "generator/run_state.h"
#include "os/clock.h"
#include "os/file_system.h"

namespace tly {

// Today as MM-DD-YY (5 March 1991 gives 03-05-91).
CountedString<8> MakeTodayDate(CalendarDate today);

// Writes its status lines and progress track, fills run.totals and the user tables. Needs
// run.TodayDate and the cleared tables. A file that cannot be opened is an error-box fault,
// before anything is written; a read failing after the open is a run-time fault, with the
// screen as the walk left it.
FileFault RunUserPass(RunState& run, FileSystem& files, GeneratorConsole& console);

}  // namespace tly
