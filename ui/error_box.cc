#include "ui/error_box.h"

#include <utility>

#include "common/message_path.h"
#include "ui/wait_for_enter.h"

namespace tly {

void DrawErrorBox(Screen& screen, std::string_view message, std::string_view prompt) {
  const std::uint8_t box = Attr(0, 7);
  screen.OpenWindow({22, 10, 57, 16}, BoxLines::kDouble, box);
  screen.Write(32, 10, " Error Report ", box);
  screen.Write(23, 12, message, box);
  screen.Write(23, 15, prompt, Attr(12, 0));
}

std::string_view ProgramName(ErrorTable table) {
  return table == ErrorTable::kEditor ? "tlycfg" : "tly";
}

std::string PlainErrorLine(ErrorTable table, int error, std::string_view path) {
  return ProgramLine(ProgramName(table), ErrorMessage(table, error), path);
}

void ShowErrorBox(Screen& screen, Terminal& terminal, ErrorTable table, const FileFault& fault) {
  std::vector<std::string> lines = {PlainErrorLine(table, fault.error, fault.path)};
  constexpr int kInvalidDrive = 15;  // the DOS error of a drive letter without its folder
  if (fault.error == kInvalidDrive) {
    if (std::string hint = UnmappedDriveLine(ProgramName(table), fault.path); !hint.empty()) {
      lines.push_back(std::move(hint));
    }
  }
  ShowErrorMessage(screen, terminal, ErrorMessage(table, fault.error), lines);
}

void ShowErrorMessage(Screen& screen, Terminal& terminal, std::string_view message,
                      const std::vector<std::string>& lines) {
  terminal.Bell();
  if (terminal.FullScreen()) {
    DrawErrorBox(screen, CentreIn32(message), "      Press Enter to Abort!      ");
    terminal.Present(screen);
    WaitForEnter(terminal);
    screen.CloseWindow();
    terminal.Present(screen);
  }
  // The box names neither the file nor the drive, and its screen is gone when the program has
  // ended: the full-screen terminal keeps these lines until then and prints them below it.
  for (const std::string& line : lines) terminal.WriteErrorLine(line);
  if (!terminal.FullScreen() && terminal.HasKeyboard()) WaitForEnter(terminal);
}

}  // namespace tly
