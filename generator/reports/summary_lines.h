#pragma once
// Lines the summary screens (file, system and security reports) share.

#include "generator/reports/report_frame.h"

namespace tly {

// The heading "Total    Average/User" and the rules under it.
void WriteTotalAverageHeading(ReportFile& report);

// An empty line of the box: border, 61 blanks, border, shadow.
void WriteEmptyBoxLine(ReportFile& report);

}  // namespace tly
