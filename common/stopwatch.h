#pragma once
// A whole-second stopwatch for the title screens.

#include <cstdint>

#include "os/clock.h"
#include "os/terminal.h"

namespace tly {

struct ClockReading {
  std::uint16_t hour = 0, minute = 0, second = 0;
};

struct Stopwatch {
  std::uint16_t hour = 0, minute = 0, second = 0;
};

// The process's most recent reading of the clock lives with the caller (one per program run).
void InitStopwatch(Clock& clock, ClockReading& reading);
// The start is the most recent reading; the clock is not read again.
void StartStopwatch(const ClockReading& reading, Stopwatch& stopwatch);
// Reads the clock into `reading` and returns the whole seconds since the start, across midnight.
std::int32_t ElapsedSeconds(Clock& clock, ClockReading& reading, const Stopwatch& stopwatch);

// Shows nothing new: waits until the stopwatch, started now, reaches three seconds, sleeping a
// few milliseconds between readings. Keys typed meanwhile are taken in as they arrive and wait
// for the program's first read.
void WaitThreeSeconds(Clock& clock, ClockReading& reading, Terminal& terminal);

}  // namespace tly
