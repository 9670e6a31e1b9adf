#pragma once
// How the three programs answer --help, --version and a command line they cannot take: the help
// on standard output, the version line, or the complaint and the usage on standard error.

#include <span>
#include <string_view>

#include "os/terminal.h"

namespace tly {

// The exit code of a command line that makes no sense (EX_USAGE).
inline constexpr int kUsageExit = 64;

// Prints the usage, then the rest of the help, and returns 0.
int AnswerHelp(Terminal& terminal, std::span<const std::string_view> usage,
               std::span<const std::string_view> more = {});

// Prints the program's version line and returns 0.
int AnswerVersion(Terminal& terminal, std::string_view program);

// Prints the complaint and then the usage on standard error and returns kUsageExit.
int RefuseOption(Terminal& terminal, std::string_view complaint,
                 std::span<const std::string_view> usage);

}  // namespace tly
