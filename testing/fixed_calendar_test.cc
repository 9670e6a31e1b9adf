#include "testing/fixed_calendar.h"

#include <gtest/gtest.h>

namespace tly {
namespace {

TEST(FixedCalendarTest, MomentsReadInItsZone) {
  struct Case {
    std::int64_t seconds;
    int offset;
    LocalTime local;
  };
  const Case cases[] = {
      {0, 0, {1970, 1, 1, 0, 0, 0, 0}},
      {-1, 0, {1969, 12, 31, 23, 59, 59, 0}},
      {951782400, 0, {2000, 2, 29, 0, 0, 0, 0}},           // a leap day of a century
      {1798200000, 60, {2026, 12, 25, 13, 0, 0, 60}},      // 12:00 UTC
      {1798200000, -330, {2026, 12, 25, 6, 30, 0, -330}},  // 5 1/2 hours west
      {1798243199, 60, {2026, 12, 26, 0, 59, 59, 60}},     // over midnight east of Greenwich
  };
  for (const Case& c : cases) {
    FixedCalendar calendar(0, c.offset);
    EXPECT_EQ(calendar.LocalTimeOf(c.seconds), c.local) << c.seconds;
  }
  EXPECT_EQ(FixedCalendar(1798240000, 0).SecondsNow(), 1798240000);
}

}  // namespace
}  // namespace tly
