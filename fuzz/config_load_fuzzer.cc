// The editor's loading of a fuzzed configuration file (of any length, over the values of a
// new file), and the file it writes back: loading that again gives the same record, since the
// editor writes every field it read.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "editor/config_file.h"
#include "editor/editor_session.h"
#include "fuzz/fuzz_terminal.h"
#include "testing/fake_clock.h"
#include "testing/memory_file_system.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tly;
  MemoryFileSystem files;
  files.AddFile("/TLY.CFG", std::string_view(reinterpret_cast<const char*>(data), size));
  FakeClock clock({1995, 6, 30}, {10, 0, 0});
  fuzz::EnterTerminal terminal(true, true);
  EditorSession session(terminal, clock, files);
  // An in-memory file of any content opens, reads and writes.
  if (LoadConfigFile(session)) std::abort();
  const ConfigRecord loaded = session.record;
  if (WriteConfigFile(session)) std::abort();
  session.record = NewConfigRecord();
  if (LoadConfigFile(session)) std::abort();
  if (!(session.record == loaded)) std::abort();
  if (files.OpenFiles() != 0) std::abort();
  return 0;
}
