#pragma once
// One run of the configuration editor, from the RemoteAccess lookup to the closing message.

#include "os/clock.h"
#include "os/environment.h"
#include "os/file_system.h"
#include "os/terminal.h"

namespace tly {

// The editor needs a full-screen terminal with a keyboard; without one it says so on standard
// error and ends with this code, once the RemoteAccess lookup has passed.
inline constexpr int kExitNoTerminal = 64;

// Returns the exit code: 0 for a written file and for ESC, the lookup's codes (1, 2, 100), the
// error number after an error box, kExitNoTerminal without a terminal.
int RunEditor(Terminal& terminal, Clock& clock, FileSystem& files, const Environment& environment);

}  // namespace tly
