#pragma once
// One fuzz input as a whole board: a flag byte, then the configuration file, then CONFIG.RA,
// MESSAGES.RA, SYSINFO.BBS, MSGINFO.BBS and USERS.BBS, each after the separator. A file the
// input stops before is missing from the board, so every "not there" path is reached too.
//
// The folders are those a demo board's configuration names relative to its own folder: RA/,
// MSGBASE/ and SCREENS/ under the current directory "/".

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "testing/memory_file_system.h"

namespace tly::fuzz {

inline constexpr std::string_view kFileSeparator = "=TLYFILE=";

inline constexpr std::array<std::string_view, 6> kBoardPaths = {
    "/TLY.CFG",        "/RA/CONFIG.RA",        "/RA/MESSAGES.RA",
    "/RA/SYSINFO.BBS", "/MSGBASE/MSGINFO.BBS", "/MSGBASE/USERS.BBS",
};

struct BoardInput {
  bool full_screen = false;
  bool keyboard = false;
  std::array<std::optional<std::string_view>, kBoardPaths.size()> files;
};

BoardInput SplitBoardInput(std::span<const std::uint8_t> input);

// The board's files in the in-memory file system, with an empty screen folder.
void AddBoard(const BoardInput& board, MemoryFileSystem& files);

}  // namespace tly::fuzz
