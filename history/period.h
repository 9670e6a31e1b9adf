#pragma once
// The period a set of screens covers: today, this week (Monday to Sunday), this month, this
// year, or the last N days, all on the board's local clock.

#include <optional>
#include <string>
#include <string_view>

#include "history/local_time.h"

namespace tly {

struct Period {
  enum class Kind { kDay, kWeek, kMonth, kYear, kDays };
  Kind kind = Kind::kDay;
  int days = 0;  // for kDays: N, 1 or more

  bool operator==(const Period&) const = default;
};

// The largest N of "Nd": a hundred years of days.
inline constexpr int kMaxPeriodDays = 36525;

// "day", "week", "month", "year" or "Nd" (N from 1 to kMaxPeriodDays, digits only).
std::optional<Period> ParsePeriod(std::string_view text);

// When the period that contains `now` began: midnight of today, of this week's Monday, of the
// 1st of this month or of 1 January; for N days the same time of day N days before.
LocalTime PeriodStart(const Period& period, const LocalTime& now);

// The period as --period names it, the text ParsePeriod reads: "day", "week", ..., "7d".
std::string PeriodText(const Period& period);

}  // namespace tly
