#pragma once
// The board's trends read from its history file: every snapshot, then each user's and each
// area's rows one at a time, so that only the trends' own figures stay in memory.

#include <memory>

#include "generator/board_trends.h"
#include "history/history_fault.h"
#include "history/sqlite_history.h"

namespace tly {

[[nodiscard]] HistoryFault ReadBoardTrends(SqliteHistory& history, const TrendOptions& options,
                                           std::unique_ptr<BoardTrends>& trends);

}  // namespace tly
