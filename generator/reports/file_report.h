#pragma once
// The file report: downloads and uploads of the whole user base, in files and kilobytes, with
// their averages per user and ratios, and the kilobytes downloaded today.

#include <string_view>

#include "generator/reports/report_frame.h"

namespace tly {

FileFault WriteFileReport(const ReportTarget& target, std::string_view path);

}  // namespace tly
