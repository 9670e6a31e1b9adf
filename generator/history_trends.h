#pragma once
// The board's trends read from its history file: every snapshot, then each user's and each
// area's rows one at a time, so that only the trends' own figures stay in memory.

#include <memory>
#include <string>

#include "generator/board_trends.h"
#include "generator/run_state.h"
#include "history/history_fault.h"
#include "history/sqlite_history.h"
#include "os/clock.h"

namespace tly {

[[nodiscard]] HistoryFault ReadBoardTrends(SqliteHistory& history, const TrendOptions& options,
                                           std::unique_ptr<BoardTrends>& trends);

// The run's trends page, from the history file as the run left it (its snapshot committed),
// read without writing anything: the last 90 days to the run's day, this month's best from the
// month's first midnight, the configuration's unwanted users left out.
[[nodiscard]] HistoryFault MakeTrendsPage(const std::string& history_path, Clock& clock,
                                          const RunState& run, std::string& page);

}  // namespace tly
