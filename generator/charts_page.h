#pragma once
// The board's trends page: charts of its calls, messages, active callers and new users over
// the last 90 days and over the whole history, and this month's best users beside the
// all-time ones. Inline SVG in the board's colours on black, no script, nothing fetched.

#include <string>
#include <string_view>

#include "generator/board_trends.h"
#include "generator/run_state.h"

namespace tly {

// How many of the busiest message areas get a line of their own beside all areas together.
inline constexpr int kBusiestAreas = 5;

// The page's body: its sections of charts and the best users' tables.
std::string ChartsPageBody(const BoardTrends& trends);

// The style the body needs beside the page's own.
std::string ChartsPageStyle();

// The whole page of the board (its name as the configuration holds it, code page 437), in the
// frame of the board's other pages, made at the run's time.
std::string ChartsPage(const BoardTrends& trends, std::string_view bbs_name, const RunMoment& made);

}  // namespace tly
