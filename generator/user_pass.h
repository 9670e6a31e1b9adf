#pragma once
// The user pass: USERS.BBS record by record into the run totals and the seven user tables,
// with the ten-cell progress track.

#include "common/counted_string.h"
#include "console/clock.h"
#include "console/files.h"
#include "generator/generator_console.h"
#include "generator/run_state.h"

namespace tly {

// Today as MM-DD-YY (5 March 1991 gives 03-05-91).
CountedString<8> MakeTodayDate(CalendarDate today);

// Writes its status lines and progress track, fills run.Totals and the user tables. Needs
// run.TodayDate and the cleared tables. A file that cannot be opened shows the error box; a
// read failing after the open is a fatal run-time error.
void RunUserPass(RunState& run, FileSystem& files, GeneratorConsole& console);

}  // namespace tly
