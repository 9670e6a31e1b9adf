#pragma once
// The screens of a period show the growth of each counter over the period where the all-time
// screens show its total: the six user lists, the message areas, the sums of the file report
// and the system report's calls, messages and repeat callers. The last callers, the numbers
// of users and the security levels stay as the passes found them.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/ra_records.h"
#include "generator/run_state.h"
#include "history/period_figures.h"

namespace tly {

// A user's growth over the period, in the order of the user file.
struct PeriodUser {
  std::string name;
  UserFigures figures;
};

struct PeriodCounts {
  std::vector<PeriodUser> users;  // the users the period counts (not deleted, in the file)
  SystemFigures system;
  std::array<std::uint32_t, kMsgInfoAreas> area_added{};  // [0] is area 1
};

// Refills the tables and totals of `run`, which the passes filled, with the period's figures,
// leaving out the unwanted users as the user pass does.
void ApplyPeriodCounts(const PeriodCounts& counts, RunState& run);

}  // namespace tly
