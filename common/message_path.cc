#include "common/message_path.h"

#include <algorithm>

namespace tly {

std::string PathForMessage(std::string_view path) {
  std::string text(path);
  if (text.find('/') != std::string::npos) std::replace(text.begin(), text.end(), '\\', '/');
  return text;
}

char SeparatorFor(std::string_view folder) {
  const bool slash = folder.find('/') != std::string_view::npos;
  const bool backslash = folder.find('\\') != std::string_view::npos;
  return slash && !backslash ? '/' : '\\';
}

std::string ProgramLine(std::string_view program, std::string_view what, std::string_view path) {
  std::string line = std::string(program) + ": " + std::string(what);
  if (!path.empty()) line += " (" + PathForMessage(path) + ")";
  return line;
}

}  // namespace tly
