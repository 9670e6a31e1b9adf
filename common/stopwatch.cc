/*
 * Turns times of day into second counts and subtracts them; each measurement overwrites the
 * caller's reading, from which a later start is copied.
 */
#include "common/stopwatch.h"

namespace tly {

void InitStopwatch(Clock& clock, ClockReading& reading) {
  const TimeOfDay t = clock.Now();
  reading = ClockReading{static_cast<std::uint16_t>(t.hour), static_cast<std::uint16_t>(t.minute),
                         static_cast<std::uint16_t>(t.second)};
}

void StartStopwatch(const ClockReading& reading, Stopwatch& stopwatch) {
  stopwatch = Stopwatch{reading.hour, reading.minute, reading.second};
}

std::int32_t ElapsedSeconds(Clock& clock, ClockReading& reading, const Stopwatch& stopwatch) {
  InitStopwatch(clock, reading);
  std::int32_t e = (reading.hour * 3600 + reading.minute * 60 + reading.second) -
                   (stopwatch.hour * 3600 + stopwatch.minute * 60 + stopwatch.second);
  // From 23:59:58 to 00:00:01 the difference is 1 - 86398 = -86397; adding one day gives 3.
  if (e < 0) e += 86400;
  return e;
}

void WaitThreeSeconds(Clock& clock, ClockReading& reading, Terminal& terminal) {
  Stopwatch stopwatch;
  // Counting starts at the caller's last reading, so an older one shortens the wait.
  StartStopwatch(reading, stopwatch);
  while (ElapsedSeconds(clock, reading, stopwatch) < 3) {
    terminal.TakeTypedKeys();
    clock.SleepMilliseconds(20);
  }
}

}  // namespace tly
