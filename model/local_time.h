#pragma once
// A moment in the board's local time: the civil date and time where the board is, with its
// distance from UTC where that is known. The history keeps the local time of each run as the
// board's clock read it (periods begin at local midnights); a web page says when its figures
// are from. One type for both, so that every part of a program means the same by it.

#include <compare>

namespace tly {

struct LocalTime {
  int year = 0;   // in full, 2026
  int month = 0;  // 1 to 12
  int day = 0;    // 1 to 31
  int hour = 0, minute = 0, second = 0;
  // East of Greenwich positive; 0 where it is not known (the history keeps civil times only).
  int utc_offset_minutes = 0;

  // In the order of time, for times of one offset.
  auto operator<=>(const LocalTime&) const = default;

  // Midnight at the start of this day.
  LocalTime Midnight() const { return {year, month, day, 0, 0, 0, utc_offset_minutes}; }
};

}  // namespace tly
