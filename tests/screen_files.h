#pragma once
// The screens a run leaves on disk, for the tests that look at them there.

#include <filesystem>
#include <string>
#include <vector>

namespace tly::testing {

// The whole file as bytes; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

// Every screen's three files, NAME.ASC, NAME.ANS and NAME.AVT, in production order.
std::vector<std::string> ScreenFileNames();

}  // namespace tly::testing
