#pragma once
// The file report: downloads and uploads of the whole user base, in files and kilobytes, with
// their averages per user and ratios, and the kilobytes downloaded today.

#include <string>
#include <string_view>

#include "generator/reports/report_frame.h"

namespace tly {

std::string WriteFileReport(const ReportInput& input);

}  // namespace tly
