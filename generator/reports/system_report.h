#pragma once
// The system report: calls, users, deleted users, messages with their averages, the share of
// ANSI and AVATAR/0 users, the active messages with their number range, the repeat callers.

#include <string>
#include <string_view>

#include "generator/reports/report_frame.h"

namespace tly {

std::string WriteSystemReport(const ReportInput& input);

}  // namespace tly
