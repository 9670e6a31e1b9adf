/*
 * Reads a period from its text, writes it back, and finds the local time at which it began. The
 * calendar periods start at a midnight, while N days keep the time of day.
 */
#include "history/period.h"

#include <charconv>

namespace tly {

std::optional<Period> ParsePeriod(std::string_view text) {
  if (text == "day") return Period{Period::Kind::kDay};
  if (text == "week") return Period{Period::Kind::kWeek};
  if (text == "month") return Period{Period::Kind::kMonth};
  if (text == "year") return Period{Period::Kind::kYear};
  if (text.size() < 2 || text.back() != 'd') return std::nullopt;
  const std::string_view digits = text.substr(0, text.size() - 1);
  // from_chars would take a minus sign, so everything but digits is refused first. Five digits at
  // most also keep the number within an int, so the conversion cannot overflow. Leading zeros
  // pass: "007d" is 7 days and is written back as "7d".
  if (digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  int days = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), days);
  if (days < 1 || days > kMaxPeriodDays) return std::nullopt;
  return Period{Period::Kind::kDays, days};
}

LocalTime PeriodStart(const Period& period, const LocalTime& now) {
  switch (period.kind) {
    case Period::Kind::kDay:
      return now.Midnight();
    case Period::Kind::kWeek:
      // On Friday 2026-12-25 the weekday is 4, so the start is Monday the 21st.
      return AddDays(now.Midnight(), -Weekday(now));
    case Period::Kind::kMonth:
      return {now.year, now.month, 1, 0, 0, 0};
    case Period::Kind::kYear:
      return {now.year, 1, 1, 0, 0, 0};
    case Period::Kind::kDays:
      return AddDays(now, -period.days);
  }
  return now;
}

std::string PeriodText(const Period& period) {
  switch (period.kind) {
    case Period::Kind::kDay:
      return "day";
    case Period::Kind::kWeek:
      return "week";
    case Period::Kind::kMonth:
      return "month";
    case Period::Kind::kYear:
      return "year";
    case Period::Kind::kDays:
      return std::to_string(period.days) + "d";
  }
  return {};
}

}  // namespace tly
