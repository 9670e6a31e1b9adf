#pragma once
// Moments in the host's local time, with their distance from UTC: what a web page says when its
// figures are from.

#include <cstdint>

namespace tly {

struct LocalTime {
  int year = 0;   // in full, 2026
  int month = 0;  // 1 to 12
  int day = 0;    // 1 to 31
  int hour = 0, minute = 0, second = 0;
  int utc_offset_minutes = 0;  // east of Greenwich positive
  bool operator==(const LocalTime&) const = default;
};

// Seconds since 1970-01-01 00:00 UTC, now.
std::int64_t SecondsNow();

// The moment in the host's time zone (TZ, else the system's).
LocalTime LocalTimeOf(std::int64_t seconds);

}  // namespace tly
