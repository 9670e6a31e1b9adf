/*
 * Reports a fatal error in a window, or as a line of text without a full screen, and then ends the
 * program by throwing ProgramExit.
 */
#include "common/error_box.h"

#include "common/program_exit.h"
#include "console/keys.h"

namespace tly {

void DrawErrorBox(Screen& screen, std::string_view message, std::string_view prompt) {
  const std::uint8_t box = Attr(0, 7);
  screen.OpenWindow({22, 10, 57, 16}, BoxLines::kDouble, box);
  screen.Write(32, 10, " Error Report ", box);
  screen.Write(23, 12, message, box);
  screen.Write(23, 15, prompt, Attr(12, 0));
}

void WaitForEnter(Terminal& terminal) {
  for (;;) {
    const int k = terminal.ReadKey();
    // kNone has to end the loop too, or a terminal that can deliver no key would keep it turning
    // forever.
    if (k == key::kEnter || k == key::kNone) return;
  }
}

void ShowErrorBox(Screen& screen, Terminal& terminal, ErrorTable table, int error) {
  terminal.Bell();
  const std::string message = ErrorMessage(table, error);
  if (terminal.FullScreen()) {
    DrawErrorBox(screen, CentreIn32(message), "      Press Enter to Abort!      ");
    terminal.Present(screen);
    WaitForEnter(terminal);
    screen.CloseWindow();
    terminal.Present(screen);
  } else {
    terminal.WriteErrorLine(message);
    if (terminal.HasKeyboard()) WaitForEnter(terminal);
  }
  // Both branches arrive here, which keeps the [[noreturn]] promise.
  throw ProgramExit{error};
}

}  // namespace tly
