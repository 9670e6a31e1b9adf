#include "generator/generator_options.h"

#include <string_view>

#include "generator/run.h"

namespace tly {
namespace {

constexpr std::string_view kUsage[] = {
    "Usage: tly CONFIGFILE",
    "       tly --help | --version",
    "",
    "Reads the data files of a RemoteAccess board (the users, the message areas, the system",
    "counters) and writes the statistic screens that the configuration file selects into its",
    "screen directory, as plain text (.ASC), ANSI colour (.ANS) and AVATAR (.AVT) files. The",
    "configuration file is made with tlycfg. Run tly between calls, from a script or a",
    "scheduler: without a terminal it prints its status lines as plain lines and its errors on",
    "standard error. Without a parameter it shows its help screen. A parameter that names an",
    "existing file is always the configuration file, even one that begins with \"--\".",
    "",
    "Options:",
    "  --help, -h    this text",
    "  --version     the program, its package and version",
    "",
    "Environment:",
    "  TLY_DRIVE_X   the host folder that stands for the DOS drive X: in the file name and",
    "                the configuration's directories (TLY_DRIVE_C=/srv/dosemu/c)",
    "",
    "Exit codes: 0 a normal end or the help screen; 2 the configuration file does not exist;",
    "after an error box its DOS error number (2 file not found, 3 path not found, 5 access",
    "denied, 15 invalid drive, 150 write-protected, ...); the number of a fatal run-time error",
    "(100 read error, 101 write error, ...); 203 out of memory; 64 an unknown option.",
};

}  // namespace

GeneratorOption FindGeneratorOption(const std::vector<std::string>& parameters, FileSystem& files) {
  if (parameters.empty()) return GeneratorOption::kNone;
  const std::string& first = parameters.front();
  if (!first.starts_with("--") && first != "-h") return GeneratorOption::kNone;
  // The same name the run would look for: an existing file wins over an option.
  if (files.Exists(ConfigFileName(first))) return GeneratorOption::kNone;
  if (first == "--help" || first == "-h") return GeneratorOption::kHelp;
  if (first == "--version") return GeneratorOption::kVersion;
  return GeneratorOption::kUnknown;
}

int AnswerGeneratorOption(GeneratorOption option, const std::vector<std::string>& parameters,
                          Terminal& terminal) {
  switch (option) {
    case GeneratorOption::kNone:
      break;
    case GeneratorOption::kHelp:
      return AnswerHelp(terminal, kUsage);
    case GeneratorOption::kVersion:
      return AnswerVersion(terminal, "tly");
    case GeneratorOption::kUnknown:
      return RefuseOption(
          terminal, "tly: unknown option " + parameters.front() + " (and no file of that name)",
          kUsage);
  }
  return 0;
}

}  // namespace tly
