/*
 * Keeps the time as milliseconds since midnight, split into hours, minutes and seconds when asked.
 */
#include "testing/fake_clock.h"

#include "os/clock.h"

namespace tly {

TimeOfDay FakeClock::Now() {
  const std::int64_t seconds = milliseconds_ / 1000;
  return TimeOfDay{static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
                   static_cast<int>(seconds % 60)};
}

void FakeClock::Advance(std::int64_t milliseconds) {
  slept_ += milliseconds;
  // The time wraps at midnight while the date stays: 23:59:59 and 2000 ms more read 00:00:01.
  milliseconds_ = (milliseconds_ + milliseconds) % (86400 * 1000LL);
}

}  // namespace tly
