#pragma once
// The user pass: USERS.BBS record by record into the run totals and the seven user tables,
// with the ten-cell progress track.

#include "common/counted_string.h"
#include "common/file_fault.h"
#include "common/ra_records.h"
#include "generator/generator_console.h"
#include "generator/run_state.h"
#include "os/clock.h"
#include "os/file_system.h"

namespace tly {

// Today as MM-DD-YY (5 March 1991 gives 03-05-91).
CountedString<8> MakeTodayDate(CalendarDate today);

// Sees each whole record of the walk in turn, counted from 0 (the history's change detection).
class UserRecordObserver {
 public:
  virtual ~UserRecordObserver() = default;
  virtual void Take(std::size_t position, const UserRecord& user) = 0;
};

// Writes its status lines and progress track, fills run.totals and the user tables. Needs
// run.TodayDate and the cleared tables. A file that cannot be opened is an error-box fault,
// before anything is written; a read failing after the open is a run-time fault, with the
// screen as the walk left it. An observer sees every record the walk counts.
FileFault RunUserPass(RunState& run, FileSystem& files, GeneratorConsole& console,
                      UserRecordObserver* observer = nullptr);

}  // namespace tly
