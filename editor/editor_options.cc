/*
 * Decides from the first argument alone whether the editing session may start. An argument without
 * a leading dash yields nullopt; one with it goes, with the terminal, to a shared helper whose
 * return value becomes the exit code.
 */
#include "editor/editor_options.h"

#include <string_view>

#include "common/program_options.h"

namespace tly {
namespace {

// Passed along with a refusal as well as with --help, so a change here reaches both. The exit
// codes at its end restate what RunEditor returns and have to be kept in step with it.
constexpr std::string_view kHelp[] = {
    "Usage: tlycfg",
    "       tlycfg --help | --version",
    "",
    "Creates or edits a configuration file for tly, the statistic screens generator, in five",
    "full-screen steps: the file's name and the BBS name, the directories, the unwanted users,",
    "the statistic screens to make, and the security levels. An existing file is loaded and",
    "its values are offered; the file is written only at the end. ESC leaves at once and",
    "writes nothing. The name list and the security grid end with F10 or Ctrl-X.",
    "",
    "Options:",
    "  --help, -h    this text",
    "  --version     the program, its package and version",
    "",
    "Environment:",
    "  RA            the RemoteAccess system directory; CONFIG.RA is read from the current",
    "                folder or from there, and gives the BBS name and default directories",
    "  TLY_DRIVE_X   the host folder that stands for the DOS drive X: (TLY_DRIVE_C=/srv/dos/c)",
    "",
    "Exit codes: 0 the file was written, or ESC was pressed; 1 RA is not set; 2 CONFIG.RA",
    "was found nowhere; 100 CONFIG.RA cannot be read whole; after an error box its DOS error",
    "number (3 path not found, 5 access denied, 15 invalid drive, 33 folder in use by another",
    "program for a minute, 150 write-protected, ...);",
    "64 standard input or output is not a terminal, or an unknown option was given.",
};

}  // namespace

std::optional<int> AnswerEditorOption(const std::vector<std::string>& args, Terminal& terminal) {
  // The emptiness test comes first because front() on an empty vector is undefined. An empty
  // string lets the session start, while a lone "-" counts as an option and is refused.
  if (args.empty() || !args.front().starts_with('-')) return std::nullopt;
  const std::string& option = args.front();
  if (option == "--help" || option == "-h") return AnswerHelp(terminal, kHelp);
  if (option == "--version") return AnswerVersion(terminal, "tlycfg");
  return RefuseOption(terminal, "tlycfg: unknown option " + option, kHelp);
}

}  // namespace tly
