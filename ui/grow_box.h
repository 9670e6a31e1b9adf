#pragma once
// A filled box that grows from its centre to its full size, shown step by step.

#include <cstdint>

#include "model/screen.h"
#include "os/clock.h"
#include "os/terminal.h"

namespace tly {

// Ends with the box drawn at full size and presented. The steps are shown only on a
// full-screen terminal, a few milliseconds apart.
void GrowBox(Screen& screen, Terminal& terminal, Clock& clock, Rect area, BoxLines lines,
             std::uint8_t attr);

}  // namespace tly
