// tly: writes the statistic screens of a RemoteAccess board from the configuration file named
// on its command line.

#include <memory>
#include <string>
#include <vector>

#include "console/clock.h"
#include "console/environment.h"
#include "console/files.h"
#include "console/standard_descriptors.h"
#include "console/terminal.h"
#include "generator/run.h"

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
