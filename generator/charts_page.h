#pragma once
// The board's trends page: charts of its calls, messages, active callers and new users over
// the last 90 days and over the whole history, and this month's best users beside the
// all-time ones. Inline SVG in the board's colours on black, no script, nothing fetched.

#include <string>

#include "generator/board_trends.h"
#include "generator/run_state.h"

namespace tly {

// How many of the busiest message areas get a line of their own beside all areas together.
inline constexpr int kBusiestAreas = 5;

// The page's body: its sections of charts and the best users' tables. The all-time lists are
// the run's own ranking tables, as the screens show them.
std::string ChartsPageBody(const BoardTrends& trends, const RunState& run);

// The style the body needs beside the page's own.
std::string ChartsPageStyle();

}  // namespace tly
