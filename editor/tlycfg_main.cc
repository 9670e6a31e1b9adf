// tlycfg: the full-screen editor of the configuration file that tly reads.

#include <memory>
#include <string>
#include <string_view>

#include "common/program_options.h"
#include "editor/editor_run.h"
#include "os/host_file_system.h"
#include "os/open_terminal.h"
#include "os/system_clock.h"
#include "os/system_environment.h"
#include "os/terminal.h"

namespace {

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
    "number (3 path not found, 5 access denied, 15 invalid drive, 150 write-protected, ...);",
    "64 standard input or output is not a terminal, or an unknown option was given.",
};

}  // namespace

int main(int argc, char** argv) {
  std::unique_ptr<tly::Terminal> terminal = tly::OpenTerminal();
  if (argc > 1 && argv[1][0] == '-') {
    const std::string_view option = argv[1];
    // The editor takes no parameter; an option it does not know is refused rather than ignored,
    // so a mistyped --version does not start an editing session.
    int code = 0;
    if (option == "--help" || option == "-h") {
      code = tly::AnswerHelp(*terminal, kHelp);
    } else if (option == "--version") {
      code = tly::AnswerVersion(*terminal, "tlycfg");
    } else {
      code = tly::RefuseOption(*terminal, "tlycfg: unknown option " + std::string(option), kHelp);
    }
    terminal->Close();
    return code;
  }
  tly::SystemClock clock;
  tly::SystemEnvironment environment;
  tly::HostFileSystem files(environment);
  const int code = tly::RunEditor(*terminal, clock, files, environment);
  // The closing message (or the cancel screen) stays visible.
  terminal->Close();
  return code;
}
