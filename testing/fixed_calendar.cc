/*
 * Turns a count of seconds since 1970 into local date and time by integer arithmetic alone, so
 * that the host's time zone has no say in a test.
 */
#include "testing/fixed_calendar.h"

namespace tly {

LocalTime FixedCalendar::LocalTimeOf(std::int64_t seconds) {
  const std::int64_t local = seconds + std::int64_t{utc_offset_minutes_} * 60;
  std::int64_t days = local / 86400;
  std::int64_t second_of_day = local % 86400;
  // Division rounds toward zero, so a moment before 1970 borrows a day: -1 becomes day -1, second
  // 86399.
  if (second_of_day < 0) second_of_day += 86400, --days;
  // The proleptic Gregorian date of a day count from 1970-01-01 (in eras of 400 years).
  const std::int64_t z = days + 719468;
  // An era is 146097 days; the subtraction makes a negative z round down.
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t day_of_era = z - era * 146097;
  const std::int64_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const std::int64_t day_of_year =
      day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  // Months count from March, which puts the leap day last in the year: day_of_year 306 gives 10,
  // which is January.
  const std::int64_t shifted_month = (5 * day_of_year + 2) / 153;
  const int day = static_cast<int>(day_of_year - (153 * shifted_month + 2) / 5 + 1);
  const int month = static_cast<int>(shifted_month < 10 ? shifted_month + 3 : shifted_month - 9);
  // January and February belong to the year that began the March before, hence the 1 added.
  const int year = static_cast<int>(year_of_era + era * 400 + (month <= 2 ? 1 : 0));
  return LocalTime{year,
                   month,
                   day,
                   static_cast<int>(second_of_day / 3600),
                   static_cast<int>(second_of_day / 60 % 60),
                   static_cast<int>(second_of_day % 60),
                   utc_offset_minutes_};
}

}  // namespace tly
