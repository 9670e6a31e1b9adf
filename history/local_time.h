#pragma once
// A moment on the board's own clock: the civil date and time where the board is. Periods
// begin at local midnights, so the history keeps the local time of each run as the board's
// clock read it.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/local_time.h"
#include "os/clock.h"

namespace tly {

// The board's clock reading as a local time.
inline LocalTime LocalTimeOf(CalendarDate date, TimeOfDay time) {
  return {date.year, date.month, date.day, time.hour, time.minute, time.second, 0};
}

// "2026-12-25 23:05:00", the form the history stores: it sorts as the times do.
std::string LocalTimeText(const LocalTime& t);
// The stored form back; nothing for any other text.
std::optional<LocalTime> ParseLocalTime(std::string_view text);

// Days since 1970-01-01 of a civil date, and back (the proleptic Gregorian calendar).
std::int64_t DayNumber(int year, int month, int day);
LocalTime DateOfDayNumber(std::int64_t days);

// The same time of day `days` days later (earlier when negative).
LocalTime AddDays(const LocalTime& t, std::int64_t days);

// 0 for Monday to 6 for Sunday.
int Weekday(const LocalTime& t);
// The same for a day number.
int WeekdayOfDayNumber(std::int64_t days);

}  // namespace tly
