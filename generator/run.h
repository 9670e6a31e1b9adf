#pragma once
// The generator's run from its command line to its exit code: the parameter check, the
// title screen and status panel, the configuration and the RemoteAccess check, the two
// passes, the report phase and the closing line.

#include <string>
#include <vector>

#include "os/clock.h"
#include "os/file_system.h"
#include "os/terminal.h"

namespace tly {

// Runs the generator with the command-line parameters (the program name not included) and
// returns the exit code: 0 for a normal end and the help screen, 2 when the configuration
// file does not exist, the DOS error number after an error box, the number of a fatal
// run-time error (203 for exhausted memory). The last screen is left presented.
int RunGenerator(const std::vector<std::string>& parameters, Terminal& terminal, Clock& clock,
                 FileSystem& files);

}  // namespace tly
