#pragma once
// A fresh folder on disk for one test, removed with everything in it when the test ends.

#include <filesystem>
#include <string>
#include <string_view>

namespace tly::testing {

class TempFolder {
 public:
  // Made under `parent`, the system's temporary folder unless a test needs a short path (a
  // board's absolute directories must fit the configuration's 30 characters).
  explicit TempFolder(const std::filesystem::path& parent = std::filesystem::temp_directory_path());
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // A sub-folder as a directory text, with its closing "/".
  std::string Dir(std::string_view name) const { return (path_ / name).string() + "/"; }

 private:
  std::filesystem::path path_;
};

}  // namespace tly::testing
