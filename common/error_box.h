#pragma once
// The error box of both programs: a window in the middle of the screen naming the error,
// waiting for Enter. It ends the program with the error number as exit code.

#include "common/error_messages.h"
#include "console/screen.h"
#include "console/terminal.h"

namespace tly {

// Rings the bell, draws the box over the screen, shows it and waits for Enter, then removes
// the window and throws ProgramExit{error}. Without a full-screen terminal the message goes to
// standard error instead, and the wait happens only when there is a keyboard.
[[noreturn]] void ShowErrorBox(Screen& screen, Terminal& terminal, ErrorTable table, int error);

// Draws the box (window, title, centred message, the prompt line) without waiting.
void DrawErrorBox(Screen& screen, std::string_view message, std::string_view prompt);

// Reads keys until Enter (or until no key can come).
void WaitForEnter(Terminal& terminal);

}  // namespace tly
