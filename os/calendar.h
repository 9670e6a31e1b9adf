#pragma once
// Calendar time: the moment now, and what a moment reads as in the board's time zone. The web
// pages say when they were made and when their screens were written.

#include <cstdint>

#include "model/local_time.h"

namespace tly {

class Calendar {
 public:
  virtual ~Calendar() = default;
  // Seconds since 1970-01-01 00:00 UTC.
  virtual std::int64_t SecondsNow() = 0;
  virtual LocalTime LocalTimeOf(std::int64_t seconds) = 0;
};

}  // namespace tly
