/*
 * Reads the host's clock afresh at each call and splits it into local date, time and offset by the
 * process's time zone.
 */
#include "os/system_clock.h"

#include <chrono>
#include <ctime>
#include <thread>

#include "os/clock.h"

namespace tly {
namespace {

std::tm LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  return parts;
}

}  // namespace

CalendarDate SystemClock::Today() {
  const std::tm t = LocalNow();
  // The tm fields count years from 1900 and months from 0: 126 and 11 are December 2026.
  return CalendarDate{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday};
}

TimeOfDay SystemClock::Now() {
  const std::tm t = LocalNow();
  // A leap second (60) reads as 59, keeping the day at 86400 seconds.
  return TimeOfDay{t.tm_hour, t.tm_min, t.tm_sec > 59 ? 59 : t.tm_sec};
}

// Seconds east of UTC become minutes: 3600 gives 60, -19800 gives -330.
int SystemClock::UtcOffsetMinutes() { return static_cast<int>(LocalNow().tm_gmtoff / 60); }

void SystemClock::SleepMilliseconds(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace tly
