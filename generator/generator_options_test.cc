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

struct OptionCase {
  const char* name;
  std::vector<std::string> parameters;
  GeneratorOption option;
  int exit_code;
};

// Nothing on disk but an empty folder: every "--" parameter is an option.
const OptionCase kOptionCases[] = {
    {"Help", {"--help"}, GeneratorOption::kHelp, 0},
    {"Version", {"--version"}, GeneratorOption::kVersion, 0},
    {"OnlyTheFirstParameterCounts", {"--version", "--help"}, GeneratorOption::kVersion, 0},
    {"UnknownOption", {"--verbose"}, GeneratorOption::kUnknown, kUsageExit},
    {"OptionsAreExact", {"--HELP"}, GeneratorOption::kUnknown, kUsageExit},
    {"TwoDashesAlone", {"--"}, GeneratorOption::kUnknown, kUsageExit},
};

class GeneratorOptionTest : public ::testing::TestWithParam<OptionCase> {
 protected:
  MemoryFileSystem files;
  FakeClock clock{{1995, 6, 30}, {10, 0, 0}};
  ScriptedTerminal terminal{false};
};

TEST_P(GeneratorOptionTest, AnswersWithoutStartingTheRun) {
  const OptionCase& c = GetParam();
  EXPECT_EQ(FindGeneratorOption(c.parameters, files), c.option);
  EXPECT_EQ(RunGenerator(c.parameters, terminal, clock, files), c.exit_code);
  // No screen, no wait, no file opened: the answer is plain text only.
  EXPECT_EQ(terminal.Presents(), 0);
  EXPECT_EQ(clock.SleptMilliseconds(), 0);
  EXPECT_EQ(files.Opens(), 0);
  switch (c.option) {
    case GeneratorOption::kHelp:
      ASSERT_FALSE(terminal.Lines().empty());
      EXPECT_EQ(terminal.Lines().front(), "Usage: tly CONFIGFILE");
      EXPECT_THAT(terminal.ErrorLines(), IsEmpty());
      break;
    case GeneratorOption::kVersion:
      EXPECT_THAT(terminal.Lines(),
                  ElementsAre(MatchesRegex(R"(tly \(tallyboard\) [0-9]+\.[0-9]+\.[0-9]+)")));
      EXPECT_THAT(terminal.ErrorLines(), IsEmpty());
      break;
    case GeneratorOption::kUnknown:
      EXPECT_THAT(terminal.Lines(), IsEmpty());
      ASSERT_FALSE(terminal.ErrorLines().empty());
      EXPECT_EQ(terminal.ErrorLines().front(),
                "tly: unknown option " + c.parameters.front() + " (and no file of that name)");
      EXPECT_THAT(terminal.ErrorLines(), Contains("Usage: tly CONFIGFILE"));
      break;
    case GeneratorOption::kNone:
      FAIL() << "not an option case";
  }
}

INSTANTIATE_TEST_SUITE_P(Parameters, GeneratorOptionTest, ::testing::ValuesIn(kOptionCases),
                         [](const auto& c) { return std::string(c.param.name); });

// A parameter that names an existing file is the configuration file, whatever it looks like;
// the name is found in any case, as the run finds it.
TEST(GeneratorOption, AParameterNamingAnExistingFileIsTheConfigurationFile) {
  struct FileCase {
    const char* parameter;
    const char* file_on_disk;
  };
  const FileCase cases[] = {
      {"--help", "/--help"},       {"-h", "/-H"},
      {"--version", "/--VERSION"}, {"--weekly.cfg", "/--Weekly.Cfg"},
      {"tly.cfg", "/tly.cfg"},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.parameter);
    MemoryFileSystem files;
    files.AddFile(c.file_on_disk, std::string_view("x"));
    EXPECT_EQ(FindGeneratorOption({c.parameter}, files), GeneratorOption::kNone);

    FakeClock clock{{1995, 6, 30}, {10, 0, 0}};
    ScriptedTerminal terminal(false);
    terminal.SetKeyboard(false);
    RunGenerator({c.parameter}, terminal, clock, files);
    EXPECT_THAT(terminal.Lines(), Contains("\xFE Reading Configuration File"));
  }
}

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
