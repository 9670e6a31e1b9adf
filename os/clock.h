#pragma once
// The wall clock: today's date and the time of day in whole seconds.

#include <cstdint>

namespace tly {

struct CalendarDate {
  int year = 0;   // in full, 1991
  int month = 0;  // 1 to 12
  int day = 0;    // 1 to 31
};

struct TimeOfDay {
  int hour = 0, minute = 0, second = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual CalendarDate Today() = 0;
  virtual TimeOfDay Now() = 0;
  // How far local time is ahead of UTC, in minutes (negative west of Greenwich), so that a
  // time written for other programs says which local time it is.
  virtual int UtcOffsetMinutes() = 0;
  // Waits a little; the title screens sleep between clock readings instead of spinning.
  virtual void SleepMilliseconds(int milliseconds) = 0;
};

}  // namespace tly
