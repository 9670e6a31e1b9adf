/*
 * Sends the generator's output one of two ways, asking the terminal at each call: a full screen is
 * drawn on and presented again, otherwise status and cursor lines go out as plain text.
 */
#include "generator/generator_console.h"

namespace tly {

// Without a terminal nobody sees the screen, so nothing is drawn on it.
void GeneratorConsole::StatusLine(int column, int row, std::string_view cp437, std::uint8_t attr) {
  if (terminal_.FullScreen()) {
    screen_.Write(column, row, cp437, attr);
    terminal_.Present(screen_);
  } else {
    // A text that is empty or all blanks has no last character to keep and still prints an empty
    // line.
    const std::size_t end = cp437.find_last_not_of(' ');
    terminal_.WriteLine(end == std::string_view::npos ? std::string_view()
                                                      : cp437.substr(0, end + 1));
  }
}

void GeneratorConsole::Draw(int column, int row, std::string_view cp437, std::uint8_t attr) {
  if (!terminal_.FullScreen()) return;
  screen_.Write(column, row, cp437, attr);
  terminal_.Present(screen_);
}

void GeneratorConsole::CursorLine(std::string_view cp437, std::uint8_t attr) {
  // Written to the screen in both modes, so the cursor moves on even when only the plain line is
  // seen.
  screen_.WriteAtCursor(cp437, attr);
  screen_.NewLine();
  if (terminal_.FullScreen()) {
    terminal_.Present(screen_);
  } else {
    terminal_.WriteLine(cp437);
  }
}

void GeneratorConsole::Show() {
  if (terminal_.FullScreen()) terminal_.Present(screen_);
}

}  // namespace tly
