#pragma once

#include <cstdint>

#include "os/clock.h"

namespace tly {

// A clock for tests: it stands still except when slept on, so a title wait ends at once in
// clock time and never in real time.
class FakeClock : public Clock {
 public:
  FakeClock(CalendarDate date, TimeOfDay time) : date_(date), milliseconds_(ToMs(time)) {}
  CalendarDate Today() override { return date_; }
  TimeOfDay Now() override;
  int UtcOffsetMinutes() override { return utc_offset_minutes_; }
  void SleepMilliseconds(int milliseconds) override { Advance(milliseconds); }
  void Set(TimeOfDay time) { milliseconds_ = ToMs(time); }
  void SetUtcOffset(int minutes) { utc_offset_minutes_ = minutes; }
  void Advance(std::int64_t milliseconds);
  std::int64_t SleptMilliseconds() const { return slept_; }

 private:
  static std::int64_t ToMs(TimeOfDay t) {
    return ((t.hour * 60 + t.minute) * 60 + t.second) * 1000LL;
  }
  CalendarDate date_;
  std::int64_t milliseconds_;
  std::int64_t slept_ = 0;
  int utc_offset_minutes_ = 0;
};

}  // namespace tly
