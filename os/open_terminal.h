#pragma once

#include <memory>

#include "os/terminal.h"

namespace tly {

// The terminal of this process: full-screen when standard output is a terminal of at least
// 80 x 24 (a smaller one gets a clear message at the first Present), plain lines otherwise.
std::unique_ptr<Terminal> OpenTerminal();

}  // namespace tly
