// tlyview: shows BBS screens as a caller's terminal shows them, as plain text or as web pages.

#include <memory>
#include <string>
#include <vector>

#include "os/host_calendar.h"
#include "os/host_file_system.h"
#include "os/open_terminal.h"
#include "os/standard_descriptors.h"
#include "os/standard_input.h"
#include "os/system_clock.h"
#include "os/system_environment.h"
#include "os/terminal.h"
#include "viewer/viewer_run.h"

int main(int argc, char** argv) {
  tly::OpenClosedStandardDescriptors();
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  tly::SystemEnvironment environment;
  tly::HostFileSystem files(environment);
  tly::HostCalendar calendar;
  std::unique_ptr<tly::Terminal> terminal = tly::OpenTerminal();
  tly::SystemClock clock;
  tly::StandardInput input;
  const int code = tly::RunViewer(args, *terminal, files, calendar, environment, &clock, &input);
  // What the run left on the screen stays visible.
  terminal->Close();
  return code;
}
