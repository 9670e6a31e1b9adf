/*
 * Reads the system clock as whole seconds and breaks such a count down into local time, with its
 * offset from UTC in minutes.
 */
#include "os/host_calendar.h"

#include <ctime>

namespace tly {

std::int64_t HostCalendar::SecondsNow() { return static_cast<std::int64_t>(std::time(nullptr)); }

LocalTime HostCalendar::LocalTimeOf(std::int64_t seconds) {
  const auto moment = static_cast<std::time_t>(seconds);
  std::tm t{};
  // The conversion fails when the year overflows an int; the caller then gets the epoch at offset
  // 0, not an error.
  if (localtime_r(&moment, &t) == nullptr) return LocalTime{1970, 1, 1, 0, 0, 0, 0};
  // A leap second (60) reads as 59, as the clock reads it.
  return LocalTime{t.tm_year + 1900,
                   t.tm_mon + 1,
                   t.tm_mday,
                   t.tm_hour,
                   t.tm_min,
                   t.tm_sec > 59 ? 59 : t.tm_sec,
                   static_cast<int>(t.tm_gmtoff / 60)};
}

}  // namespace tly
