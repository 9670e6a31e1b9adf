#pragma once
// The host's calendar time: the moment now, and a moment in the host's time zone.

#include <cstdint>

#include "model/local_time.h"

namespace tly {

// Seconds since 1970-01-01 00:00 UTC, now.
std::int64_t SecondsNow();

// The moment in the host's time zone (TZ, else the system's).
LocalTime LocalTimeOf(std::int64_t seconds);

}  // namespace tly
