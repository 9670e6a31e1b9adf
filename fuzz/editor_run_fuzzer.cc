// The editor's whole run on fuzzed files and keys: CONFIG.RA (found through RA), an existing
// configuration file that the editor loads when its name is given, and the keys typed, split
// from the input by the board input's separator. The keys run out into a closed input, which
// must end the run: an editor that keeps asking would hang for ever on a closed terminal.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "editor/editor_run.h"
#include "fuzz/board_input.h"
#include "fuzz/fuzz_terminal.h"
#include "testing/fake_clock.h"
#include "testing/map_environment.h"
#include "testing/memory_file_system.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tly;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::string_view parts[3];
  for (std::string_view& part : parts) {
    const std::size_t end = rest.find(fuzz::kFileSeparator);
    part = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view()
                                         : rest.substr(end + fuzz::kFileSeparator.size());
  }
  MemoryFileSystem files;
  files.AddFile("/RA/CONFIG.RA", parts[0]);
  files.AddFile("/TLY.CFG", parts[1]);
  files.AddDirectory("/RA/MSGBASE");
  files.AddDirectory("/RA/SCREENS");
  files.AddDirectory("/MSGBASE");
  files.AddDirectory("/SCREENS");
  FakeClock clock({1995, 6, 30}, {10, 0, 0});
  MapEnvironment environment({{"RA", "/RA/"}});
  fuzz::KeyScriptTerminal terminal(parts[2]);
  const int code = RunEditor(terminal, clock, files, environment);
  if (code < 0 || code > 255) std::abort();
  if (terminal.ReadsPastTheEnd() > 1000) std::abort();
  if (files.OpenFiles() != 0) std::abort();
  return 0;
}
