#pragma once
// tlyview's run from its command line to its exit code: in the terminal, as plain text or as
// web pages.

#include <string>
#include <vector>

#include "os/clock.h"
#include "os/file_system.h"
#include "os/terminal.h"

namespace tly {

// `clock` paces the wait while another program writes in the page's folder; without one a
// taken folder fails the page at once.
int RunViewer(const std::vector<std::string>& args, Terminal& terminal, FileSystem& files,
              Clock* clock = nullptr);

}  // namespace tly
