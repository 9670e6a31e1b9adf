#pragma once

#include "os/clock.h"

namespace tly {

// The host's local time.
class SystemClock : public Clock {
 public:
  CalendarDate Today() override;
  TimeOfDay Now() override;
  int UtcOffsetMinutes() override;
  void SleepMilliseconds(int milliseconds) override;
};

}  // namespace tly
