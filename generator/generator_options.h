#pragma once
// tly's options. Its one parameter names the configuration file; a parameter that begins
// with "--" and names no existing file is taken for an option instead, so a board whose
// configuration really is called "--help" still runs.

#include <string>
#include <vector>

#include "common/program_options.h"
#include "os/file_system.h"
#include "os/terminal.h"

namespace tly {

enum class GeneratorOption {
  kNone,     // no option: the parameters go to the run
  kHelp,     // --help: the usage on standard output, exit 0
  kVersion,  // --version: one line, exit 0
  kUnknown,  // any other "--" parameter: the usage on standard error, exit 64
};

// Looks only at the first parameter, as the run does; the others are ignored.
GeneratorOption FindGeneratorOption(const std::vector<std::string>& parameters, FileSystem& files);

// Prints what the option asks for and returns the exit code.
int AnswerGeneratorOption(GeneratorOption option, const std::vector<std::string>& parameters,
                          Terminal& terminal);

}  // namespace tly
