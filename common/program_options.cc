#include "common/program_options.h"

#include "common/version.h"

namespace tly {

int AnswerHelp(Terminal& terminal, std::span<const std::string_view> help) {
  for (std::string_view line : help) terminal.WriteLine(line);
  return 0;
}

int AnswerVersion(Terminal& terminal, std::string_view program) {
  terminal.WriteLine(VersionLine(program));
  return 0;
}

int RefuseOption(Terminal& terminal, std::string_view complaint,
                 std::span<const std::string_view> help) {
  terminal.WriteErrorLine(complaint);
  for (std::string_view line : help) terminal.WriteErrorLine(line);
  return kUsageExit;
}

}  // namespace tly
