/*
 * Cuts a fuzz input into flags and file contents, and stores those contents as a board in memory.
 * The pieces are views into the input, so its bytes must outlive the BoardInput.
 */
#include "fuzz/board_input.h"

#include "testing/memory_file_system.h"

namespace tly::fuzz {

BoardInput SplitBoardInput(std::span<const std::uint8_t> input) {
  BoardInput board;
  if (input.empty()) return board;
  board.full_screen = (input[0] & 0x01) != 0;
  board.keyboard = (input[0] & 0x02) != 0;
  std::string_view rest(reinterpret_cast<const char*>(input.data()) + 1, input.size() - 1);
  for (std::size_t i = 0; i < board.files.size(); ++i) {
    const std::size_t end = rest.find(kFileSeparator);
    // Without a further separator this takes all that is left, and the later files stay unset. Two
    // separators in a row give a file that is present but empty.
    board.files[i] = rest.substr(0, end);
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + kFileSeparator.size());
  }
  return board;
}

void AddBoard(const BoardInput& board, MemoryFileSystem& files) {
  files.AddDirectory("/RA");
  files.AddDirectory("/MSGBASE");
  files.AddDirectory("/SCREENS");
  for (std::size_t i = 0; i < board.files.size(); ++i) {
    if (board.files[i]) files.AddFile(kBoardPaths[i], *board.files[i]);
  }
}

}  // namespace tly::fuzz
