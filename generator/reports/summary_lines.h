#pragma once
// Lines the summary screens (file, system and security reports) share.

#include "generator/reports/report_frame.h"

namespace tly {

// The heading "Total    Average/User" and the rules under it.
void WriteTotalAverageHeading(ReportFile& report);

// An empty line of the box: border, 61 blanks, border, shadow.
void WriteEmptyBoxLine(ReportFile& report);

// The end of a line that does not go through EndBodyLine: the frame colour, a blank, the
// border and the shadow.
void EndBoxLine(ReportFile& report);

}  // namespace tly
