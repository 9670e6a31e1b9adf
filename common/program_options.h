#pragma once
// How tly and tlycfg answer --help, --version and an option they do not know: the help on
// standard output, the version line, or the complaint and the help on standard error.

#include <span>
#include <string_view>

#include "os/terminal.h"

namespace tly {

// The exit code of a command line that makes no sense (EX_USAGE).
inline constexpr int kUsageExit = 64;

// Prints the help and returns 0.
int AnswerHelp(Terminal& terminal, std::span<const std::string_view> help);

// Prints the program's version line and returns 0.
int AnswerVersion(Terminal& terminal, std::string_view program);

// Prints the complaint and then the help on standard error and returns kUsageExit.
int RefuseOption(Terminal& terminal, std::string_view complaint,
                 std::span<const std::string_view> help);

}  // namespace tly
