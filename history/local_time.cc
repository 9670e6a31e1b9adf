/*
 * Converts local times between text, calendar fields and a count of days from 1970-01-01, which is
 * day 0. Adding days and finding a weekday both go through that count, so month ends and leap
 * years are handled in one place.
 */
#include "history/local_time.h"

#include <charconv>
#include <cstdio>

namespace tly {

std::string LocalTimeText(const LocalTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return text;
}

namespace {

// The digits at [from, from + count) of `text`, or -1.
int Digits(std::string_view text, std::size_t from, std::size_t count) {
  int value = 0;
  const char* first = text.data() + from;
  const auto [end, error] = std::from_chars(first, first + count, value);
  // from_chars stops at the first non-digit and accepts a minus, so "5 " fails on end and "-5" on
  // the sign.
  return error == std::errc() && end == first + count && *first != '-' ? value : -1;
}

}  // namespace

std::optional<LocalTime> ParseLocalTime(std::string_view text) {
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
      text[16] != ':') {
    return std::nullopt;
  }
  const LocalTime t{Digits(text, 0, 4),  Digits(text, 5, 2),  Digits(text, 8, 2),
                    Digits(text, 11, 2), Digits(text, 14, 2), Digits(text, 17, 2)};
  // A field that failed to parse is -1 and falls below each lower bound here. Second 60 admits a
  // leap second.
  if (t.year < 0 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour < 0 ||
      t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 60) {
    return std::nullopt;
  }
  return t;
}

// Howard Hinnant's days_from_civil and civil_from_days.
std::int64_t DayNumber(int year, int month, int day) {
  // Years run from March, which puts the leap day last: January 1970 counts as month 10 of 1969.
  const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
  // Division truncates toward zero, so 399 is taken off first to round down: year -1 belongs to
  // era -1.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

LocalTime DateOfDayNumber(std::int64_t days) {
  const std::int64_t z = days + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  // Leap days come out before dividing: the era's last day, 146096, becomes 145999 and gives year
  // 399, not 400.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day, 0, 0, 0};
}

LocalTime AddDays(const LocalTime& t, std::int64_t days) {
  LocalTime moved = DateOfDayNumber(DayNumber(t.year, t.month, t.day) + days);
  moved.hour = t.hour;
  moved.minute = t.minute;
  moved.second = t.second;
  return moved;
}

// Adding 7 keeps days before 1970 from giving a negative result: -1 gives 2, a Wednesday.
int WeekdayOfDayNumber(std::int64_t days) {
  // 1970-01-01 was a Thursday (3 counted from Monday).
  return static_cast<int>(((days % 7) + 7 + 3) % 7);
}

int Weekday(const LocalTime& t) { return WeekdayOfDayNumber(DayNumber(t.year, t.month, t.day)); }

}  // namespace tly
