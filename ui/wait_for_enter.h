#pragma once
// The one wait of every program for the user to go on: the error box, a pause of a screen.

#include "os/terminal.h"

namespace tly {

// Reads keys until Enter (or until no key can come).
void WaitForEnter(Terminal& terminal);

}  // namespace tly
