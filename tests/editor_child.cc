/*
 * Builds the clock, environment, file system and terminal as locals, passes them to a single
 * RunEditor call, and closes the terminal before returning that call's code.
 */
#include "tests/editor_child.h"

#include <memory>

#include "editor/editor_run.h"
#include "os/host_file_system.h"
#include "os/open_terminal.h"
#include "os/system_environment.h"
#include "os/terminal.h"
#include "testing/fake_clock.h"

namespace tly::testing {

int RunEditorOnFakeClock() {
  FakeClock clock({2026, 12, 24}, {21, 30, 0});
  SystemEnvironment environment;
  HostFileSystem files(environment);
  std::unique_ptr<Terminal> terminal = OpenTerminal();
  const int code = RunEditor(*terminal, clock, files, environment);
  terminal->Close();
  return code;
}

}  // namespace tly::testing
