/*
 * Draws ever larger filled boxes around the centre of an area, presenting each and pausing 8 ms,
 * then draws the area itself. Each frame covers the one before, so nothing is erased between them.
 */
#include "ui/grow_box.h"

#include <algorithm>

namespace tly {

void GrowBox(Screen& screen, Terminal& terminal, Clock& clock, Rect area, BoxLines lines,
             std::uint8_t attr) {
  // For columns 22 to 57 and rows 10 to 16 the halves are 17 and 3, giving 17 steps. Step 1 draws
  // columns 38 to 41 and rows 13 to 14.
  const int half_width = (area.right - area.left) / 2;
  const int half_height = (area.bottom - area.top) / 2;
  const int steps = std::max(half_width, half_height);
  const int centre_column = area.left + half_width;
  const int centre_row = area.top + half_height;
  if (terminal.FullScreen()) {
    // With 0 or 1 steps the loop is skipped, so the divisions never meet a zero.
    for (int step = 1; step < steps; ++step) {
      const int dx = half_width * step / steps;
      const int dy = half_height * step / steps;
      screen.Box({std::max(area.left, centre_column - dx), std::max(area.top, centre_row - dy),
                  std::min(area.right, centre_column + dx + 1),
                  std::min(area.bottom, centre_row + dy + 1)},
                 lines, attr, true);
      terminal.Present(screen);
      terminal.TakeTypedKeys();
      clock.SleepMilliseconds(8);
    }
  }
  screen.Box(area, lines, attr, true);
  terminal.Present(screen);
}

}  // namespace tly
