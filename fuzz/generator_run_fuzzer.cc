// The generator's whole run on a fuzzed board: every input file, the status screen on a full
// or a plain terminal, and the report phase writing all of its screens in memory. Whatever the
// board's files hold, no screen may carry a control byte of theirs to a caller: a caller's
// terminal sees exactly the writer's own screen start, one pause and one clear at the end.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/statistic_screens.h"
#include "fuzz/board_input.h"
#include "fuzz/fuzz_terminal.h"
#include "generator/run.h"
#include "testing/fake_clock.h"
#include "testing/memory_file_system.h"
#include "viewer/screen_decoder.h"

namespace {

// A plain screen holds no codes at all: of the bytes below 0x20 only the line ends, the arrow
// 0x10 of the summary screens and the prompt's 0x01 0x0C at the end. Each screen carries the
// same texts in all three encodings, so a control byte of the board's would show here.
void CheckPlainScreen(const std::vector<std::uint8_t>& bytes) {
  const std::string_view prompt_end = "\x01\x0c\r\n";
  if (bytes.size() < prompt_end.size()) std::abort();
  for (std::size_t i = 0; i + prompt_end.size() < bytes.size(); ++i) {
    const std::uint8_t b = bytes[i];
    if ((b < 0x20 && b != '\r' && b != '\n' && b != 0x10) || b == 0x7F) std::abort();
  }
}

// What a caller's terminal makes of a coloured screen: the screen start's clear, one pause and
// one clear at the end, whatever the texts of the board.
void CheckColourScreen(const std::vector<std::uint8_t>& bytes, tly::Codes codes) {
  int pauses = 0, clears = 0;
  tly::DecoderHooks hooks;
  hooks.pause = [&](const tly::ScreenRows&) { ++pauses; };
  hooks.before_clear = [&](const tly::ScreenRows&) { ++clears; };
  tly::Screen screen;
  tly::ScreenDecoder decoder(screen, hooks, codes);
  decoder.Feed(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  decoder.Finish();
  if (pauses != 1 || clears != 2) std::abort();
}

// Decoding is most of a run's time: the coloured screens are decoded for the reports that show
// each kind of board text (user names, last callers, the security descriptions, area names),
// and every report shows the header and the BBS name.
bool DecodedInFull(tly::ScreenId id) {
  using tly::ScreenId;
  return id == ScreenId::kCall || id == ScreenId::kLast || id == ScreenId::kSecl ||
         id == ScreenId::kArea;
}

}  // namespace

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
  for (const tly::ScreenInfo& info : tly::kScreens) {
    const std::string stem = "/SCREENS/" + std::string(info.stem);
    if (files.HasFile(stem + ".ASC")) CheckPlainScreen(files.FileBytes(stem + ".ASC"));
    if (!DecodedInFull(info.id)) continue;
    for (const char* extension : {".ANS", ".AVT"}) {
      if (files.HasFile(stem + extension))
        CheckColourScreen(files.FileBytes(stem + extension), tly::CodesForName(extension));
    }
  }
  return 0;
}
