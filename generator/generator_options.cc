/*
 * Turns the command line into a GeneratorCommand and answers the options that need no run. Options
 * are read from the left up to the first parameter that is not one or that names an existing file;
 * from there on everything is passed to the run as it stands. Rules that tie options together are
 * checked after the loop, so their order does not matter and --charts may come before --history.
 * AnswerGeneratorOption then prints the help, the version or the complaint and returns the exit
 * code.
 */
#include "generator/generator_options.h"

#include <string_view>

#include "model/ascii_case.h"

namespace tly {
namespace {

// Shown for --help and also handed over with the complaint about a refused option, so it has to
// keep step with the parser below.
constexpr std::string_view kUsage[] = {
    "Usage: tly [--json FILE] [--history FILE [--period P] [--charts PAGE]] CONFIGFILE",
    "       tly --history FILE --check",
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
    "  --json FILE   also write every table of the run (the lists, the last callers, the",
    "                file, system and security figures) to FILE as JSON, put in place with",
    "                the screens",
    "  --history FILE  keep a history of the board in FILE (an SQLite database, made on",
    "                first use): each run adds what changed since the last one",
    "  --period P    write the screens of a period instead of all time, from the history:",
    "                day, week (Monday to Sunday), month, year, or Nd for the last N days",
    "  --charts PAGE write the board's trends from the history as a web page: calls,",
    "                messages, active callers and new users per day, week and month over",
    "                the last 90 days and the whole history, this month's best users",
    "  --charts PAGE write the board's trends from the history as a web page: calls,",
    "                messages, active callers and new users per day, week and month over",
    "                the last 90 days and the whole history, this month's best users",
    "  --check       check the history's database and say what is wrong with it",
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
    "(100 read error, 101 write error, ...); 203 out of memory; 64 an unknown option. A",
    "history that cannot be used: 3 no such folder, 33 in use by another run, 100 not a",
    "history or damaged, 101 disk full, 150 read-only; 1 when --check finds a fault.",
};

}  // namespace

// The parser asks for an option under this name too: "--json" counts as the configuration file if
// "--JSON" exists.
std::string ConfigFileName(std::string_view parameter) { return AsciiUpperCase(parameter); }

GeneratorCommand ParseGeneratorCommand(const std::vector<std::string>& parameters,
                                       FileSystem& files) {
  GeneratorCommand command;
  std::size_t at = 0;
  // Returns a copy of the command with whatever was read before the complaint still in it, so a
  // caller must look at the option before using the other fields.
  const auto refuse = [&command](std::string complaint) {
    command.option = GeneratorOption::kUnknown;
    command.complaint = std::move(complaint);
    return command;
  };
  for (; at < parameters.size(); ++at) {
    const std::string& option = parameters[at];
    // Only "-h" is known with a single dash. Another, such as "-x", is not refused but ends the
    // options and goes to the run as a parameter.
    if (!option.starts_with("--") && option != "-h") break;
    // The same name the run would look for: an existing file wins over an option.
    if (files.Exists(ConfigFileName(option))) break;
    // Returns at once, ahead of the checks after the loop: "--period week --help" shows the help
    // and does not ask for --history.
    if (option == "--help" || option == "-h" || option == "--version") {
      command.option = option == "--version" ? GeneratorOption::kVersion : GeneratorOption::kHelp;
      return command;
    }
    if (option == "--check") {
      command.check = true;
      continue;
    }
    // Tested before a value is looked for, so an unknown option at the very end is called unknown
    // and not short of a value.
    if (option != "--json" && option != "--history" && option != "--period" &&
        option != "--charts") {
      return refuse("tly: unknown option " + option + " (and no file of that name)");
    }
    // Steps to the value, and the loop's own increment then steps past it. The value is taken as
    // it stands, even if it looks like an option: "--json --check" names a file "--check". When an
    // option is repeated, the last value holds.
    if (++at == parameters.size()) {
      return refuse("tly: " + option +
                    (option == "--period" ? " needs a period" : " needs a file name"));
    }
    if (option == "--json") {
      command.figures_path = parameters[at];
    } else if (option == "--charts") {
      command.charts_path = parameters[at];
    } else if (option == "--history") {
      command.history_path = parameters[at];
    } else {
      command.period = ParsePeriod(parameters[at]);
      if (!command.period) {
        return refuse("tly: --period takes day, week, month, year or Nd (the last N days), not " +
                      parameters[at]);
      }
    }
  }
  // An empty path counts as not given, so --history with an empty value is refused here too.
  if ((command.period || command.check || !command.charts_path.empty()) &&
      command.history_path.empty()) {
    // Only one option is named, in the order check, period, charts: "--charts P --period day"
    // complains about --period.
    return refuse(std::string("tly: ") +
                  (command.check    ? "--check"
                   : command.period ? "--period"
                                    : "--charts") +
                  " needs --history FILE");
  }
  // A check needs no configuration file, so it returns before one is asked for, and parameters
  // after the options are not passed on.
  if (command.check) return command;
  // Without any parameter the run shows its help screen; after options the file is missing.
  if (at == parameters.size() && at > 0) {
    // With no parameters at all, the index is still 0 and the command goes on with an empty list.
    return refuse("tly: no configuration file after the options");
  }
  // Options are not looked for behind the configuration file: in "BBS.CFG --json F" all three are
  // passed on as parameters.
  command.parameters.assign(parameters.begin() + static_cast<std::ptrdiff_t>(at), parameters.end());
  return command;
}

// Runs the whole parse for this one answer, so it follows the same rules, complaints included.
GeneratorOption FindGeneratorOption(const std::vector<std::string>& parameters, FileSystem& files) {
  return ParseGeneratorCommand(parameters, files).option;
}

int AnswerGeneratorOption(const GeneratorCommand& command, Terminal& terminal) {
  switch (command.option) {
    // Nothing to answer: no output and 0, the command being one for the run.
    case GeneratorOption::kNone:
      break;
    case GeneratorOption::kHelp:
      return AnswerHelp(terminal, kUsage);
    case GeneratorOption::kVersion:
      return AnswerVersion(terminal, "tly");
    case GeneratorOption::kUnknown:
      return RefuseOption(terminal, command.complaint, kUsage);
  }
  return 0;
}

}  // namespace tly
