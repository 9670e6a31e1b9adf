#pragma once
// A moment in the board's local time, with its distance from UTC: what a web page says when
// its figures are from.

namespace tly {

struct LocalTime {
  int year = 0;   // in full, 2026
  int month = 0;  // 1 to 12
  int day = 0;    // 1 to 31
  int hour = 0, minute = 0, second = 0;
  int utc_offset_minutes = 0;  // east of Greenwich positive
  bool operator==(const LocalTime&) const = default;
};

}  // namespace tly
