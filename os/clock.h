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
  // Waits a little; the title screens sleep between clock readings instead of spinning.
  virtual void SleepMilliseconds(int milliseconds) = 0;
};

// The host's local time.
class SystemClock : public Clock {
 public:
  CalendarDate Today() override;
  TimeOfDay Now() override;
  void SleepMilliseconds(int milliseconds) override;
};

// A clock for tests: it stands still except when slept on, so a title wait ends at once in
// clock time and never in real time.
class FakeClock : public Clock {
 public:
  FakeClock(CalendarDate date, TimeOfDay time) : date_(date), milliseconds_(ToMs(time)) {}
  CalendarDate Today() override { return date_; }
  TimeOfDay Now() override;
  void SleepMilliseconds(int milliseconds) override { Advance(milliseconds); }
  void Set(TimeOfDay time) { milliseconds_ = ToMs(time); }
  void Advance(std::int64_t milliseconds);
  std::int64_t SleptMilliseconds() const { return slept_; }

 private:
  static std::int64_t ToMs(TimeOfDay t) {
    return ((t.hour * 60 + t.minute) * 60 + t.second) * 1000LL;
  }
  CalendarDate date_;
  std::int64_t milliseconds_;
  std::int64_t slept_ = 0;
};

}  // namespace tly
