#pragma once
// The terminal of a program without one: status lines as plain UTF-8 lines, nothing drawn.

#include <memory>

#include "os/terminal.h"

namespace tly {

std::unique_ptr<Terminal> OpenPlainTerminal();

}  // namespace tly
