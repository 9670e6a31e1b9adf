#include "common/stopwatch.h"

#include <gtest/gtest.h>

#include "testing/fake_clock.h"
#include "testing/scripted_terminal.h"

namespace tly {
namespace {

struct ElapsedCase {
  TimeOfDay start, reading;
  std::int32_t seconds;
};

TEST(Stopwatch, CountsWholeSecondsFromTheStartAcrossMidnight) {
  const ElapsedCase cases[] = {
      {{10, 15, 20}, {10, 15, 23}, 3},
      {{23, 59, 58}, {0, 0, 1}, 3},  // one day added
      {{10, 30, 50}, {11, 30, 20}, 3570},
      {{10, 15, 20}, {10, 15, 20}, 0},
      {{0, 0, 0}, {23, 59, 59}, 86399},
      {{12, 0, 1}, {12, 0, 0}, 86399},  // a reading just before the start: a day later
  };
  for (const ElapsedCase& c : cases) {
    FakeClock clock({1995, 6, 30}, c.start);
    ClockReading reading;
    InitStopwatch(clock, reading);
    Stopwatch stopwatch;
    StartStopwatch(reading, stopwatch);
    clock.Set(c.reading);
    EXPECT_EQ(ElapsedSeconds(clock, reading, stopwatch), c.seconds)
        << c.start.hour << ":" << c.start.minute << ":" << c.start.second << " to "
        << c.reading.hour << ":" << c.reading.minute << ":" << c.reading.second;
    EXPECT_EQ(reading.hour, c.reading.hour);  // the reading is kept
    EXPECT_EQ(reading.minute, c.reading.minute);
    EXPECT_EQ(reading.second, c.reading.second);
  }
}

TEST(Stopwatch, StartsAtTheMostRecentReadingWithoutReadingTheClock) {
  FakeClock clock({1995, 6, 30}, {10, 15, 20});
  ClockReading reading;
  InitStopwatch(clock, reading);
  clock.Set({10, 15, 22});
  Stopwatch stopwatch;
  StartStopwatch(reading, stopwatch);
  EXPECT_EQ(stopwatch.hour, 10);
  EXPECT_EQ(stopwatch.minute, 15);
  EXPECT_EQ(stopwatch.second, 20);
  EXPECT_EQ(ElapsedSeconds(clock, reading, stopwatch), 2);
}

TEST(Stopwatch, ThreeSecondWaitEndsWhenTheSecondHasMovedOnThreeTimes) {
  struct Case {
    int start_milliseconds;  // where within its second the start reading fell
    std::int64_t min_wait, max_wait;
  };
  // Early in a second: nearly three seconds; late in it: a little over two.
  const Case cases[] = {{0, 3000, 3050}, {900, 2100, 2150}, {999, 2001, 2050}};
  for (const Case& c : cases) {
    FakeClock clock({1995, 6, 30}, {23, 59, 59});
    clock.Advance(c.start_milliseconds);
    ClockReading reading;
    InitStopwatch(clock, reading);
    const std::int64_t before = clock.SleptMilliseconds();
    ScriptedTerminal terminal;
    WaitThreeSeconds(clock, reading, terminal);
    // Typed keys are taken in between the readings, not only at the end.
    EXPECT_GE(terminal.Takes(), 100) << "start at " << c.start_milliseconds << " ms";
    const std::int64_t waited = clock.SleptMilliseconds() - before;
    EXPECT_GE(waited, c.min_wait) << "start at " << c.start_milliseconds << " ms";
    EXPECT_LE(waited, c.max_wait) << "start at " << c.start_milliseconds << " ms";
    EXPECT_EQ(clock.Now().second, 2);  // past midnight, 00:00:02
  }
}

}  // namespace
}  // namespace tly
