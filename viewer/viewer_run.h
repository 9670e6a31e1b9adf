#pragma once
// tlyview's run from its command line to its exit code: in the terminal, as plain text or as
// web pages.

#include <string>
#include <vector>

#include "os/file_system.h"
#include "os/terminal.h"

namespace tly {

int RunViewer(const std::vector<std::string>& args, Terminal& terminal, FileSystem& files);

}  // namespace tly
