// tlycfg: the full-screen editor of the configuration file that tly reads.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/editor_options.h"
#include "editor/editor_run.h"
#include "os/host_file_system.h"
#include "os/open_terminal.h"
#include "os/standard_descriptors.h"
#include "os/system_clock.h"
#include "os/system_environment.h"
#include "os/terminal.h"

int main(int argc, char** argv) {
  tly::OpenClosedStandardDescriptors();
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::unique_ptr<tly::Terminal> terminal = tly::OpenTerminal();
  int code = 0;
  if (const std::optional<int> answered = tly::AnswerEditorOption(args, *terminal)) {
    code = *answered;
  } else {
    tly::SystemClock clock;
    tly::SystemEnvironment environment;
    tly::HostFileSystem files(environment);
    code = tly::RunEditor(*terminal, clock, files, environment);
  }
  // What the run left on the screen (the closing message, the cancel screen) stays visible.
  terminal->Close();
  return code;
}
