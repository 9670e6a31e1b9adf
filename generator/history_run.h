#pragma once
// A run's part in the board's history: the history taken for the run before the passes, the
// snapshot recorded as the passes go, the period's figures put into the run's tables, and
// the commit, which comes before any screen is replaced. Until the commit nothing of the run
// is in the history: a run that fails or is killed leaves it as it was.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "generator/run_state.h"
#include "generator/user_pass.h"
#include "history/change_detection.h"
#include "history/history_fault.h"
#include "history/local_time.h"
#include "history/period.h"
#include "history/sqlite_history.h"
#include "os/clock.h"

namespace tly {

// What the console says of a period's screens.
struct PeriodNote {
  bool before_history = false;  // the period began before the first snapshot
  LocalTime counted_from;       // the snapshot it counts from
};

class HistoryRun : public UserRecordObserver {
 public:
  // Opens the history (made when missing) and takes it for this run: another run that holds
  // it is waited for a few seconds.
  static HistoryFault Start(const std::string& path, Clock& clock,
                            std::unique_ptr<HistoryRun>& history_run);

  // After the message pass: the snapshot with the system's counters and the areas.
  HistoryFault RecordBoard(const RunState& run);
  // During the user pass: each record.
  void Take(std::size_t position, const UserRecord& user) override;
  // After the user pass: the users that changed.
  HistoryFault RecordUsers(std::size_t record_count);
  // Replaces the run's tables and totals with the period's, from the history with this run's
  // snapshot in it.
  HistoryFault ApplyPeriod(const Period& period, RunState& run, PeriodNote& note);
  HistoryFault Commit();

 private:
  explicit HistoryRun(std::unique_ptr<SqliteHistory> history);

  std::unique_ptr<SqliteHistory> history_;
  ChangeDetector detector_;
  LocalTime taken_;
  std::int64_t snapshot_ = 0;
  std::size_t record_count_ = 0;
};

}  // namespace tly
