#include "history/period.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tly {
namespace {

TEST(ParsePeriod, TakesTheFourNamesAndNDays) {
  struct Case {
    std::string text;
    std::optional<Period> period;
  };
  const Case cases[] = {
      {"day", Period{Period::Kind::kDay}},
      {"week", Period{Period::Kind::kWeek}},
      {"month", Period{Period::Kind::kMonth}},
      {"year", Period{Period::Kind::kYear}},
      {"1d", Period{Period::Kind::kDays, 1}},
      {"30d", Period{Period::Kind::kDays, 30}},
      {"36525d", Period{Period::Kind::kDays, kMaxPeriodDays}},
      {"36526d", std::nullopt},
      {"0d", std::nullopt},
      {"d", std::nullopt},
      {"-3d", std::nullopt},
      {"+3d", std::nullopt},
      {"3 d", std::nullopt},
      {"7", std::nullopt},
      {"Month", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParsePeriod(c.text), c.period) << c.text;
    // Each period is named back as it was given.
    if (c.period) {
      EXPECT_EQ(PeriodText(*c.period), c.text);
    }
  }
}

TEST(PeriodStart, BeginsAtLocalMidnights) {
  struct Case {
    std::string period;
    LocalTime now;
    LocalTime start;
  };
  const Case cases[] = {
      {"day", {2026, 12, 25, 23, 5, 0}, {2026, 12, 25, 0, 0, 0}},
      {"day", {2026, 12, 25, 0, 0, 0}, {2026, 12, 25, 0, 0, 0}},
      // 2026-12-21 is a Monday; a week runs Monday to Sunday.
      {"week", {2026, 12, 25, 10, 0, 0}, {2026, 12, 21, 0, 0, 0}},
      {"week", {2026, 12, 21, 0, 30, 0}, {2026, 12, 21, 0, 0, 0}},
      {"week", {2026, 12, 27, 23, 59, 59}, {2026, 12, 21, 0, 0, 0}},
      // A week that began in the month and the year before.
      {"week", {2027, 1, 2, 12, 0, 0}, {2026, 12, 28, 0, 0, 0}},
      {"month", {2026, 12, 25, 23, 5, 0}, {2026, 12, 1, 0, 0, 0}},
      {"month", {2026, 3, 1, 0, 0, 1}, {2026, 3, 1, 0, 0, 0}},
      {"year", {2026, 12, 25, 23, 5, 0}, {2026, 1, 1, 0, 0, 0}},
      // The last N days: the same time of day N days before, across a leap day.
      {"1d", {2026, 12, 25, 23, 5, 0}, {2026, 12, 24, 23, 5, 0}},
      {"7d", {2028, 3, 3, 8, 0, 0}, {2028, 2, 25, 8, 0, 0}},
      {"2d", {2028, 3, 1, 8, 0, 0}, {2028, 2, 28, 8, 0, 0}},
      {"365d", {2027, 1, 1, 0, 0, 0}, {2026, 1, 1, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LocalTimeText(PeriodStart(*ParsePeriod(c.period), c.now)), LocalTimeText(c.start))
        << c.period << " at " << LocalTimeText(c.now);
  }
}

}  // namespace
}  // namespace tly
