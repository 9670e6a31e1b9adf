/*
 * Drives the command line parser and RunGenerator with tables of parameter lists and compares the
 * option, the exit code, the printed lines and the parsed fields. The parameterized suite sends
 * every command line that gets an answer or a complaint through both entry points, so the parser's
 * verdict and what the user sees cannot drift apart. The plain tests after it are mainly about
 * command lines that lead to a run. Disk, clock and terminal are fakes, and what lies on the fake
 * disk matters: a parameter that names an existing file stops being an option.
 */
#include "generator/generator_options.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generator/run.h"
#include "testing/fake_clock.h"
#include "testing/memory_file_system.h"
#include "testing/scripted_terminal.h"

namespace tly {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;

// One command line with the answer expected of it. The name becomes the end of the test's name, so
// it must be unique in the table and hold only letters, digits and underscores.
struct OptionCase {
  const char* name;
  std::vector<std::string> parameters;
  GeneratorOption option;
  int exit_code;
  // The default lets the rows for help and version stop after the exit code.
  std::string complaint = "";  // the first line on standard error for kUnknown
};

// Nothing on disk but an empty folder: every "--" parameter is an option.
const OptionCase kOptionCases[] = {
    {"Help", {"--help"}, GeneratorOption::kHelp, 0},
    {"Version", {"--version"}, GeneratorOption::kVersion, 0},
    {"OnlyTheFirstParameterCounts", {"--version", "--help"}, GeneratorOption::kVersion, 0},
    {"HelpAfterARunOption", {"--json", "f.json", "--help"}, GeneratorOption::kHelp, 0},
    {"UnknownOption",
     {"--verbose"},
     GeneratorOption::kUnknown,
     kUsageExit,
     "tly: unknown option --verbose (and no file of that name)"},
    {"OptionsAreExact",
     {"--HELP"},
     GeneratorOption::kUnknown,
     kUsageExit,
     "tly: unknown option --HELP (and no file of that name)"},
    {"TwoDashesAlone",
     {"--"},
     GeneratorOption::kUnknown,
     kUsageExit,
     "tly: unknown option -- (and no file of that name)"},
    {"JsonWithoutItsFile",
     {"--json"},
     GeneratorOption::kUnknown,
     kUsageExit,
     "tly: --json needs a file name"},
    {"NoConfigurationFileAfterTheOptions",
     {"--json", "f.json"},
     GeneratorOption::kUnknown,
     kUsageExit,
     "tly: no configuration file after the options"},
    {"HistoryWithoutItsFile",
     {"--history"},
     GeneratorOption::kUnknown,
     kUsageExit,
     "tly: --history needs a file name"},
    {"PeriodWithoutItsPeriod",
     {"--history", "h.db", "--period"},
     GeneratorOption::kUnknown,
     kUsageExit,
     "tly: --period needs a period"},
    {"PeriodNotKnown",
     {"--history", "h.db", "--period", "fortnight", "tly.cfg"},
     GeneratorOption::kUnknown,
     kUsageExit,
     "tly: --period takes day, week, month, year or Nd (the last N days), not fortnight"},
    {"PeriodWithoutHistory",
     {"--period", "month", "tly.cfg"},
     GeneratorOption::kUnknown,
     kUsageExit,
     "tly: --period needs --history FILE"},
    {"CheckWithoutHistory",
     {"--check"},
     GeneratorOption::kUnknown,
     kUsageExit,
     "tly: --check needs --history FILE"},
    {"ChartsWithoutHistory",
     {"--charts", "trends.html", "tly.cfg"},
     GeneratorOption::kUnknown,
     kUsageExit,
     "tly: --charts needs --history FILE"},
    {"ChartsWithoutItsPage",
     {"--history", "h.db", "--charts"},
     GeneratorOption::kUnknown,
     kUsageExit,
     "tly: --charts needs a file name"},
    {"HistoryNeedsAConfigurationFile",
     {"--history", "h.db"},
     GeneratorOption::kUnknown,
     kUsageExit,
     "tly: no configuration file after the options"},
};

// GoogleTest builds a new fixture for each row, so the counters of opens, presents and sleeps
// start afresh and no row sees the output of another.
class GeneratorOptionTest : public ::testing::TestWithParam<OptionCase> {
 protected:
  MemoryFileSystem files;
  FakeClock clock{{1995, 6, 30}, {10, 0, 0}};
  ScriptedTerminal terminal{false};
};

// The same files object serves the parser and the run, so the count of opens covers both: finding
// out whether a parameter names a file must not open one.
TEST_P(GeneratorOptionTest, AnswersWithoutStartingTheRun) {
  const OptionCase& c = GetParam();
  EXPECT_EQ(FindGeneratorOption(c.parameters, files), c.option);
  EXPECT_EQ(RunGenerator(c.parameters, terminal, clock, files), c.exit_code);
  // No screen, no wait, no file opened: the answer is plain text only.
  EXPECT_EQ(terminal.Presents(), 0);
  EXPECT_EQ(clock.SleptMilliseconds(), 0);
  EXPECT_EQ(files.Opens(), 0);
  // Each answer belongs to one stream: help and version leave standard error empty, a complaint
  // leaves standard output empty.
  switch (c.option) {
    case GeneratorOption::kHelp:
      // ASSERT rather than EXPECT, because front() on an empty list is undefined; the test has to
      // stop here if nothing was printed.
      ASSERT_FALSE(terminal.Lines().empty());
      EXPECT_EQ(
          terminal.Lines().front(),
          "Usage: tly [--json FILE] [--history FILE [--period P] [--charts PAGE]] CONFIGFILE");
      EXPECT_THAT(terminal.ErrorLines(), IsEmpty());
      break;
    case GeneratorOption::kVersion:
      // A single matcher in ElementsAre demands exactly one line, and the pattern must match all
      // of it. The digits are left open, so "tly (tallyboard) 1.0.0" passes and a new release
      // needs no change here.
      EXPECT_THAT(terminal.Lines(),
                  ElementsAre(MatchesRegex(R"(tly \(tallyboard\) [0-9]+\.[0-9]+\.[0-9]+)")));
      EXPECT_THAT(terminal.ErrorLines(), IsEmpty());
      break;
    case GeneratorOption::kUnknown:
      EXPECT_THAT(terminal.Lines(), IsEmpty());
      ASSERT_FALSE(terminal.ErrorLines().empty());
      // The complaint has to be the very first line, while the usage may stand anywhere among the
      // error lines.
      EXPECT_EQ(terminal.ErrorLines().front(), c.complaint);
      EXPECT_THAT(
          terminal.ErrorLines(),
          Contains(
              "Usage: tly [--json FILE] [--history FILE [--period P] [--charts PAGE]] CONFIGFILE"));
      break;
    case GeneratorOption::kNone:
      // A row that expects a run was put in the wrong table; failing here keeps it from passing
      // with no output checked.
      FAIL() << "not an option case";
  }
}

// The table is copied into the suite, and the lambda turns each row's name into the last part of
// the test name, as in "Parameters/GeneratorOptionTest.AnswersWithoutStartingTheRun/Help".
INSTANTIATE_TEST_SUITE_P(Parameters, GeneratorOptionTest, ::testing::ValuesIn(kOptionCases),
                         [](const auto& c) { return std::string(c.param.name); });

// A parameter that names an existing file is the configuration file, whatever it looks like;
// the name is found in any case, as the run finds it.
TEST(GeneratorOption, AParameterNamingAnExistingFileIsTheConfigurationFile) {
  struct FileCase {
    const char* parameter;
    const char* file_on_disk;
  };
  // "--help", "-h" and "--version" would be answered as options on an empty disk; here the file
  // wins. Three rows differ from the disk in case, such as "-h" against "/-H".
  const FileCase cases[] = {
      {"--help", "/--help"},       {"-h", "/-H"},
      {"--version", "/--VERSION"}, {"--weekly.cfg", "/--Weekly.Cfg"},
      {"tly.cfg", "/tly.cfg"},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.parameter);
    // A new disk for each row holds that row's file alone, so a file left from an earlier row
    // cannot decide the result.
    MemoryFileSystem files;
    files.AddFile(c.file_on_disk, std::string_view("x"));
    EXPECT_EQ(FindGeneratorOption({c.parameter}, files), GeneratorOption::kNone);

    FakeClock clock{{1995, 6, 30}, {10, 0, 0}};
    ScriptedTerminal terminal(false);
    terminal.SetKeyboard(false);
    // The exit code is dropped on purpose: the one-byte file only has to exist, and the test asks
    // how far the run came, not whether it succeeded.
    RunGenerator({c.parameter}, terminal, clock, files);
    // This progress line shows that the parameter reached the run as a file name and was not
    // answered as an option.
    EXPECT_THAT(terminal.Lines(), Contains("\xFE Reading Configuration File"));
  }
}

// --json takes the next parameter whatever it looks like; the configuration file follows.
TEST(GeneratorOption, JsonTakesItsFileAndTheRunTakesTheRest) {
  MemoryFileSystem files;
  // Needed by the last row: without this file "--odd.cfg" would be refused as an unknown option.
  files.AddFile("/--odd.cfg", std::string_view("x"));
  struct RunCase {
    std::vector<std::string> parameters;
    std::string figures_path;
    std::vector<std::string> rest;
  };
  // In the third row --json swallows "--help" as its file name, so no help is asked for, and
  // "extra" stays in the rest behind the configuration file. In the fourth the second --json
  // replaces the first, leaving "b.json". "tly.cfg" is not on this disk, and the parser accepts it
  // all the same.
  const RunCase cases[] = {
      {{"tly.cfg"}, "", {"tly.cfg"}},
      {{"--json", "/srv/www/figures.json", "tly.cfg"}, "/srv/www/figures.json", {"tly.cfg"}},
      {{"--json", "--help", "tly.cfg", "extra"}, "--help", {"tly.cfg", "extra"}},
      {{"--json", "a.json", "--json", "b.json", "tly.cfg"}, "b.json", {"tly.cfg"}},
      {{"--json", "a.json", "--odd.cfg"}, "a.json", {"--odd.cfg"}},  // an existing file
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.parameters));
    const GeneratorCommand command = ParseGeneratorCommand(c.parameters, files);
    EXPECT_EQ(command.option, GeneratorOption::kNone);
    EXPECT_EQ(command.figures_path, c.figures_path);
    EXPECT_EQ(command.parameters, c.rest);
  }
}

TEST(GeneratorOption, HistoryPeriodChartsAndCheck) {
  MemoryFileSystem files;
  struct RunCase {
    std::vector<std::string> parameters;
    std::string history_path;
    // Empty means that no --period was given, which is different from any period that can be
    // named.
    std::optional<Period> period;
    bool check;
    std::vector<std::string> rest;
    // Last and with a default, so that rows without --charts can end at the rest.
    std::string charts_path = "";
  };
  // The third row gives --period before --history, so the rule that one needs the other can only
  // be judged once all options are read; its "7d" becomes kDays with a count of 7. The --check row
  // has no configuration file and must still parse without a complaint, with an empty rest.
  const RunCase cases[] = {
      {{"--history", "/srv/bbs/board.history", "tly.cfg"},
       "/srv/bbs/board.history",
       std::nullopt,
       false,
       {"tly.cfg"}},
      {{"--history", "h.db", "--period", "month", "month.cfg"},
       "h.db",
       Period{Period::Kind::kMonth},
       false,
       {"month.cfg"}},
      {{"--period", "7d", "--json", "f.json", "--history", "h.db", "week.cfg"},
       "h.db",
       Period{Period::Kind::kDays, 7},
       false,
       {"week.cfg"}},
      {{"--history", "h.db", "--check"}, "h.db", std::nullopt, true, {}},
      {{"--history", "h.db", "--charts", "/var/www/bbs/trends.html", "tly.cfg"},
       "h.db",
       std::nullopt,
       false,
       {"tly.cfg"},
       "/var/www/bbs/trends.html"},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.parameters));
    const GeneratorCommand command = ParseGeneratorCommand(c.parameters, files);
    EXPECT_EQ(command.option, GeneratorOption::kNone);
    EXPECT_EQ(command.history_path, c.history_path);
    // Two empty optionals compare equal, an empty and a filled one do not, so a period that
    // appears unasked fails here too.
    EXPECT_EQ(command.period, c.period);
    EXPECT_EQ(command.check, c.check);
    EXPECT_EQ(command.parameters, c.rest);
    EXPECT_EQ(command.charts_path, c.charts_path);
  }
}

// The disk is empty, so none of these names a file: a missing "/srv/bbs/tly.cfg" is still passed
// on to the run, not refused by the parser. An empty command line is no option either.
TEST(GeneratorOption, ParametersWithoutTwoDashesAreNeverOptionsButTheShortHelp) {
  MemoryFileSystem files;
  EXPECT_EQ(FindGeneratorOption({"-h"}, files), GeneratorOption::kHelp);
  for (const char* parameter : {"-help", "help", "-version", "/srv/bbs/tly.cfg"}) {
    EXPECT_EQ(FindGeneratorOption({parameter}, files), GeneratorOption::kNone) << parameter;
  }
  EXPECT_EQ(FindGeneratorOption({}, files), GeneratorOption::kNone);
}

}  // namespace
}  // namespace tly
