#pragma once
// The generator's console: on a terminal it draws the status screen and shows it; without one
// (a scheduler, a pipe, a log) it draws nothing visible and prints each status line as a
// plain line instead, in order.

#include <cstdint>
#include <string_view>

#include "model/screen.h"
#include "os/terminal.h"

namespace tly {

class GeneratorConsole {
 public:
  explicit GeneratorConsole(Terminal& terminal) : terminal_(terminal) {}

  Screen& screen() { return screen_; }
  Terminal& terminal() { return terminal_; }
  bool FullScreen() const { return terminal_.FullScreen(); }

  // A status line at its place ("■ Reading Configuration File" at (4, 4)); in plain mode the
  // text, trailing blanks trimmed, as a line.
  void StatusLine(int column, int row, std::string_view cp437, std::uint8_t attr);
  // Drawing that has no plain form: the panel, the progress cells, the encoding marker.
  void Draw(int column, int row, std::string_view cp437, std::uint8_t attr);
  // A line written at the cursor, as the run-time library writes ("Error at Position: 3").
  void CursorLine(std::string_view cp437, std::uint8_t attr);
  // Shows the screen now (full-screen only).
  void Show();

 private:
  Terminal& terminal_;
  Screen screen_;
};

}  // namespace tly
