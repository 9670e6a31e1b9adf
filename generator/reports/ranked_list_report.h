#pragma once
// The seven top-N screens: one routine printing a ranking table as a numbered list with a name
// column and a value column, applied to seven instances.

#include <array>
#include <string>
#include <string_view>

#include "common/statistic_screens.h"
#include "generator/reports/report_frame.h"
#include "generator/run_state.h"

namespace tly {

struct RankedListInstance {
  ScreenId screen;                     // for the header (and the stem)
  RankingTable RankingTables::*table;  // the printed table; its N is the Top X count
  std::string_view column_header;      // 60 characters
};

// In production order: areas, uploads and downloads in kilobytes and in files, calls,
// messages.
extern const std::array<RankedListInstance, 7> kRankedLists;

// The instance of a ranked screen; nullptr for the other screens.
const RankedListInstance* RankedListOf(ScreenId screen);

// One complete file of the instance in the current encoding: positions 1 to the Top X count,
// each filled entry (value above 0) on its line.
std::string WriteRankedListReport(const ReportInput& input, const RankedListInstance& instance);

}  // namespace tly
