// tly: writes the statistic screens of a RemoteAccess board from the configuration file named
// on its command line.

#include <memory>
#include <string>
#include <vector>

#include "generator/run.h"
#include "os/host_file_system.h"
#include "os/open_terminal.h"
#include "os/standard_descriptors.h"
#include "os/system_clock.h"
#include "os/system_environment.h"
#include "os/terminal.h"

int main(int argc, char** argv) {
  tly::OpenClosedStandardDescriptors();
  const std::vector<std::string> parameters(argv + (argc > 0 ? 1 : 0), argv + argc);
  tly::SystemClock clock;
  tly::SystemEnvironment environment;
  tly::HostFileSystem files(environment);
  std::unique_ptr<tly::Terminal> terminal = tly::OpenTerminal();
  const int code = tly::RunGenerator(parameters, *terminal, clock, files);
  // What the run left on the screen stays visible.
  terminal->Close();
  return code;
}
