#pragma once
// A calendar for tests: now is a given moment, and every moment reads in one zone a fixed
// number of minutes from UTC.

#include "os/calendar.h"

namespace tly {

class FixedCalendar : public Calendar {
 public:
  FixedCalendar(std::int64_t now, int utc_offset_minutes)
      : now_(now), utc_offset_minutes_(utc_offset_minutes) {}
  std::int64_t SecondsNow() override { return now_; }
  LocalTime LocalTimeOf(std::int64_t seconds) override;

 private:
  std::int64_t now_;
  int utc_offset_minutes_;
};

}  // namespace tly
