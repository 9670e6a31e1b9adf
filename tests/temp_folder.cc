/*
 * Ties a uniquely named directory's lifetime to an object through mkdtemp and remove_all.
 */
#include "tests/temp_folder.h"

#include <stdlib.h>

#include <stdexcept>
#include <system_error>

namespace tly::testing {

TempFolder::TempFolder(const std::filesystem::path& parent) {
  std::string pattern = (parent / "tly-XXXXXX").string();
  // mkdtemp overwrites the X's in place, so pattern then holds the real name.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed in " + pattern);
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace tly::testing
