/*
 * Reads files back whole as bytes and builds the file names that follow from the kScreens table.
 */
#include "tests/screen_files.h"

#include <fstream>
#include <iterator>

#include "common/statistic_screens.h"

namespace tly::testing {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> ScreenFileNames() {
  std::vector<std::string> names;
  for (const ScreenInfo& screen : kScreens) {
    // Each stem gives three neighbouring names, so n screens give 3n.
    for (const char* ext : {".ASC", ".ANS", ".AVT"})
      names.push_back(std::string(screen.stem) + ext);
  }
  return names;
}

}  // namespace tly::testing
