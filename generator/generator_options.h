#pragma once
// tly's options. Its one parameter names the configuration file; a parameter before it that
// begins with "--" and names no existing file is taken for an option instead, so a board whose
// configuration really is called "--help" still runs.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/program_options.h"
#include "history/period.h"
#include "os/file_system.h"
#include "os/terminal.h"

namespace tly {

enum class GeneratorOption {
  kNone,     // no option: the parameters go to the run
  kHelp,     // --help: the usage on standard output, exit 0
  kVersion,  // --version: one line, exit 0
  kUnknown,  // a command line that makes no sense: the complaint and the usage on standard
             // error, exit 64
};

// The command line taken apart: the options before the configuration file, then the file and
// whatever follows it (the run uses only the first of those).
struct GeneratorCommand {
  GeneratorOption option = GeneratorOption::kNone;
  std::string complaint;                // for kUnknown: what is wrong, as the one line tly prints
  std::string figures_path;             // --json FILE: the run's tables as JSON; empty for none
  std::string history_path;             // --history FILE: the board's history; empty for none
  std::optional<Period> period;         // --period P: the screens of that period
  std::string charts_path;              // --charts PAGE: the trends page; empty for none
  bool check = false;                   // --check: the history's integrity check, no run
  std::vector<std::string> parameters;  // from the configuration file on
};

// The configuration file name: the parameter with the letters a to z upper-cased, kept whole
// (a host path is often longer than a DOS one; the file layer finds the name in any case).
std::string ConfigFileName(std::string_view parameter);

// Options come first. --help and --version answer at once; --json, --history and --charts take
// the next parameter as their file, --period the next as its period; --period, --charts and
// --check need --history, and --check needs no configuration file. A parameter that begins with
// "--" and names an existing file ends the options: it is the configuration file.
GeneratorCommand ParseGeneratorCommand(const std::vector<std::string>& parameters,
                                       FileSystem& files);

// The option the command line asks for, kNone when it asks for a run.
GeneratorOption FindGeneratorOption(const std::vector<std::string>& parameters, FileSystem& files);

// Prints what the option asks for and returns the exit code.
int AnswerGeneratorOption(const GeneratorCommand& command, Terminal& terminal);

}  // namespace tly
