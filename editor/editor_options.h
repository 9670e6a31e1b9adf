#pragma once
// tlycfg's options. The editor takes no parameter; an option it does not know is refused rather
// than ignored, so a mistyped --version does not start an editing session.

#include <optional>
#include <string>
#include <vector>

#include "os/terminal.h"

namespace tly {

// The exit code when the command line asked for an option (--help, -h, --version, or one the
// editor does not know, which is refused), after printing what it asks for; nullopt when the
// editing session is to start.
std::optional<int> AnswerEditorOption(const std::vector<std::string>& args, Terminal& terminal);

}  // namespace tly
