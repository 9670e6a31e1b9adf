// The generator's whole run on a fuzzed board: every input file, the status screen on a full
// or a plain terminal, and the report phase writing all of its screens in memory.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "console/clock.h"
#include "fuzz/board_input.h"
#include "fuzz/fuzz_terminal.h"
#include "generator/run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tly;
  const fuzz::BoardInput board = fuzz::SplitBoardInput({data, size});
  MemoryFileSystem files;
  fuzz::AddBoard(board, files);
  FakeClock clock({1995, 6, 30}, {10, 0, 0});
  fuzz::EnterTerminal terminal(board.full_screen, board.keyboard);
  const int code = RunGenerator({"tly.cfg"}, terminal, clock, files);
  // Every end of a run is an exit code a script can read; nothing else may come out.
  if (code < 0 || code > 255) std::abort();
  // Each file is opened for its phase only and closed at its end.
  if (files.OpenFiles() != 0) std::abort();
  return 0;
}
