#pragma once
// The full-screen terminal: the program's Screen shown through ncurses, keys read through the
// key decoder.

#include <memory>
#include <string>

#include "os/terminal.h"

namespace tly {

// Takes over the terminal of standard output, of the given terminfo type, at the first Present.
std::unique_ptr<Terminal> OpenFullScreenTerminal(const std::string& type);

}  // namespace tly
