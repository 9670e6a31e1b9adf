#include "common/message_path.h"

#include "model/dos_path.h"

namespace tly {

std::string ProgramLine(std::string_view program, std::string_view what, std::string_view path) {
  std::string line = std::string(program) + ": " + std::string(what);
  if (!path.empty()) line += " (" + PathForMessage(path) + ")";
  return line;
}

}  // namespace tly
