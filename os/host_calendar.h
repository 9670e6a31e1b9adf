#pragma once
// The host's calendar: its clock, and its time zone (TZ, else the system's).

#include "os/calendar.h"

namespace tly {

class HostCalendar : public Calendar {
 public:
  std::int64_t SecondsNow() override;
  LocalTime LocalTimeOf(std::int64_t seconds) override;
};

}  // namespace tly
