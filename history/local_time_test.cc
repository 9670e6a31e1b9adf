/*
 * Checks the stored text and the day numbers of local times in both directions, and the weekdays,
 * against fixed dates.
 */
#include "history/local_time.h"

#include <gtest/gtest.h>

namespace tly {
namespace {

TEST(LocalTime, StoredFormRoundTripsAndRefusesOtherTexts) {
  const LocalTime t{1991, 3, 5, 9, 7, 0};
  EXPECT_EQ(LocalTimeText(t), "1991-03-05 09:07:00");
  EXPECT_EQ(ParseLocalTime("1991-03-05 09:07:00"), t);
  // Each text breaks one rule: no seconds, month 13, a T for the space, hour 24, a letter in the
  // year, nothing at all.
  for (const char* bad : {"1991-03-05 09:07", "1991-13-05 09:07:00", "1991-03-05T09:07:00",
                          "1991-03-05 24:00:00", "19a1-03-05 09:07:00", ""}) {
    EXPECT_EQ(ParseLocalTime(bad), std::nullopt) << bad;
  }
}

TEST(LocalTime, DayNumbersAndWeekdays) {
  struct Case {
    LocalTime date;
    std::int64_t day_number;
    int weekday;  // 0 Monday
  };
  // Day 0 is a Thursday (3), so 20808 days later, 2972 weeks and 4 days, is a Monday.
  const Case cases[] = {
      {{1970, 1, 1}, 0, 3},       {{1969, 12, 31}, -1, 2},    {{2000, 2, 29}, 11016, 1},
      {{2026, 12, 21}, 20808, 0}, {{2026, 12, 27}, 20814, 6}, {{1991, 3, 5}, 7733, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DayNumber(c.date.year, c.date.month, c.date.day), c.day_number)
        << LocalTimeText(c.date);
    EXPECT_EQ(LocalTimeText(DateOfDayNumber(c.day_number)), LocalTimeText(c.date));
    EXPECT_EQ(Weekday(c.date), c.weekday) << LocalTimeText(c.date);
  }
}

}  // namespace
}  // namespace tly
