#pragma once
// tlyview's run from its command line to its exit code: in the terminal, as plain text or as
// web pages.

#include <string>
#include <vector>

#include "os/calendar.h"
#include "os/clock.h"
#include "os/environment.h"
#include "os/file_system.h"
#include "os/input_stream.h"
#include "os/terminal.h"

namespace tly {

// The calendar and the environment (SOURCE_DATE_EPOCH) say when the web pages count as made.
// `clock` paces the wait while another program writes in the page's folder; without one a
// taken folder fails the page at once. A FILE of "-" is `input` (standard input), and so is no
// FILE when `input` is not a terminal; without `input` there is none.
int RunViewer(const std::vector<std::string>& args, Terminal& terminal, FileSystem& files,
              Calendar& calendar, const Environment& environment, Clock* clock = nullptr,
              InputStream* input = nullptr);

}  // namespace tly
