#pragma once
// The error box of both programs: a window in the middle of the screen naming the error,
// waiting for Enter. Without a full-screen terminal it is one line on standard error that
// names the program, the error and the file.

#include <string>
#include <string_view>
#include <vector>

#include "common/error_messages.h"
#include "common/file_fault.h"
#include "model/screen.h"
#include "os/terminal.h"

namespace tly {

// Rings the bell, draws the box over the screen, shows it and waits for Enter, then removes
// the window and returns: the run ends with fault.error as its exit code. Without a
// full-screen terminal the line of PlainErrorLine goes to standard error instead, and the
// wait happens only when there is a keyboard.
void ShowErrorBox(Screen& screen, Terminal& terminal, ErrorTable table, const FileFault& fault);

// The same for any fault: `message` in the box (at most 32 characters, centred), then `lines`
// on standard error.
void ShowErrorMessage(Screen& screen, Terminal& terminal, std::string_view message,
                      const std::vector<std::string>& lines);

// "tly: File Not Found! (/srv/bbs/msgbase/USERS.BBS)": the program of the table, the table's
// text and the path (left out when there is none), one kind of separator in it.
std::string PlainErrorLine(ErrorTable table, int error, std::string_view path);

// The program whose error table this is: "tly" or "tlycfg".
std::string_view ProgramName(ErrorTable table);

// Draws the box (window, title, centred message, the prompt line) without waiting.
void DrawErrorBox(Screen& screen, std::string_view message, std::string_view prompt);

}  // namespace tly
