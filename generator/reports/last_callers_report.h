#pragma once
// The last callers screen: the most recent callers, newest first, with the date and time of
// each one's last call.

#include <cstdint>
#include <string>
#include <string_view>

#include "generator/reports/report_frame.h"

namespace tly {

// The date number (digits YYMMDD) as MM-DD-YY, leading zeros kept.
std::string LastCallDateText(std::int32_t date);
// The time number (digits HHMM) as HH:MM.
std::string LastCallTimeText(std::uint16_t time);

std::string WriteLastCallersReport(const ReportInput& input);

}  // namespace tly
