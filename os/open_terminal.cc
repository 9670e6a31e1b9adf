// Chooses this process's terminal: full-screen when standard output is a terminal whose
// description says how to place the cursor, plain lines otherwise.

#include "os/open_terminal.h"

#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "os/ncurses_terminal.h"
#include "os/plain_terminal.h"

// term.h defines a macro for every capability name ("lines", "columns", ...), so it comes
// after all other headers.
// clang-format off
#define NCURSES_NOMACROS 1
#include <curses.h>
#include <term.h>
#include "os/curses_library.h"
// clang-format on

namespace tly {

namespace {

enum class Capable { kYes, kNo, kUnknown };

Capable CanAddressCursor(const char* type) {
  int error = 0;
  if (setupterm(type, 1, &error) != OK) return Capable::kUnknown;
  const char* cup = tigetstr("cup");
  const bool can = cup != nullptr && cup != reinterpret_cast<const char*>(-1);
  del_curterm(cur_term);
  return can ? Capable::kYes : Capable::kNo;
}

// The terminal type to drive. A TERM this system has no description of is taken for an
// xterm, which nearly every terminal emulator follows; a terminal known to lack cursor
// addressing (TERM=dumb) gets plain lines.
std::optional<std::string> FullScreenType() {
  const char* term = std::getenv("TERM");
  if (term != nullptr && *term != '\0') {
    switch (CanAddressCursor(term)) {
      case Capable::kYes:
        return std::string(term);
      case Capable::kNo:
        return std::nullopt;
      case Capable::kUnknown:
        break;
    }
  }
  for (const char* fallback : {"xterm-256color", "xterm", "vt100"}) {
    if (CanAddressCursor(fallback) == Capable::kYes) return std::string(fallback);
  }
  return std::nullopt;
}

}  // namespace

std::unique_ptr<Terminal> OpenTerminal() {
  // Without ncurses (a broken installation) the lines are plain, as without a terminal.
  if (isatty(1) == 1 && LoadCurses()) {
    if (std::optional<std::string> type = FullScreenType()) return OpenFullScreenTerminal(*type);
  }
  return OpenPlainTerminal();
}

}  // namespace tly
