/*
 * Writes the answers to help, version and bad command lines to the given terminal and returns the
 * exit code, leaving the exit itself to the caller.
 */
#include "common/program_options.h"

#include "common/version.h"

namespace tly {

int AnswerHelp(Terminal& terminal, std::span<const std::string_view> usage,
               std::span<const std::string_view> more) {
  for (std::string_view line : usage) terminal.WriteLine(line);
  for (std::string_view line : more) terminal.WriteLine(line);
  return 0;
}

int AnswerVersion(Terminal& terminal, std::string_view program) {
  terminal.WriteLine(VersionLine(program));
  return 0;
}

// Everything goes to standard error, so redirected standard output stays empty.
int RefuseOption(Terminal& terminal, std::string_view complaint,
                 std::span<const std::string_view> usage) {
  terminal.WriteErrorLine(complaint);
  for (std::string_view line : usage) terminal.WriteErrorLine(line);
  return kUsageExit;
}

}  // namespace tly
