#include "viewer/viewer_run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/program_options.h"
#include "testing/fixed_calendar.h"
#include "testing/map_environment.h"
#include "testing/memory_file_system.h"
#include "testing/memory_input.h"
#include "testing/scripted_terminal.h"

namespace tly {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;

// The run on a calendar that stands still, with nothing set in the environment.
int RunOnFixedCalendar(const std::vector<std::string>& args, Terminal& terminal, FileSystem& files,
                       InputStream* input = nullptr) {
  FixedCalendar calendar(1798240000, 60);
  MapEnvironment environment;
  return RunViewer(args, terminal, files, calendar, environment, nullptr, input);
}

const std::string kUsage1 = "Usage: tlyview [--text] [--avatar] [--rows N] FILE...";

struct CommandCase {
  const char* name;
  std::vector<std::string> args;
  int exit_code;
  std::vector<std::string> lines;        // standard output, from its first line on
  std::vector<std::string> error_lines;  // standard error, from its first line on
};

// The folder holds A.ASC ("Hi") only.
const CommandCase kCommandCases[] = {
    {"Help", {"--help"}, 0, {kUsage1}, {}},
    {"ShortHelpAfterAFile", {"A.ASC", "-h"}, 0, {kUsage1}, {}},
    {"HelpAfterTwoDashesIsAFile",
     {"--", "--help"},
     1,
     {},
     {"tlyview: cannot read --help (DOS error 2)"}},
    {"UnknownOption",
     {"--colour", "A.ASC"},
     kUsageExit,
     {},
     {"tlyview: unknown option --colour", kUsage1}},
    {"NoFile", {"--text"}, kUsageExit, {}, {"tlyview: no file given", kUsage1}},
    {"TextAndHtml",
     {"--text", "--html", "A.ASC"},
     kUsageExit,
     {},
     {"tlyview: --text and --html do not go together", kUsage1}},
    {"PageOptionWithoutHtml",
     {"--each", "A.ASC"},
     kUsageExit,
     {},
     {"tlyview: -o, --each, --title, --heading and --cell go with --html", kUsage1}},
    {"EachWithoutIndex",
     {"--html", "--each", "A.ASC"},
     kUsageExit,
     {},
     {"tlyview: --each needs -o INDEX for the index page", kUsage1}},
    {"BadCell",
     {"--html", "--cell", "0x20", "A.ASC"},
     kUsageExit,
     {},
     {"tlyview: --cell needs a size in pixels such as 10x20", kUsage1}},
    {"MissingFile",
     {"--text", "A.ASC", "B.ASC"},
     1,
     {},
     {"tlyview: cannot read B.ASC (DOS error 2)"}},
    {"Text", {"--text", "A.ASC"}, 0, {"Hi"}, {}},
};

class ViewerCommandTest : public ::testing::TestWithParam<CommandCase> {
 protected:
  ViewerCommandTest() { files.AddFile("/A.ASC", "Hi"); }
  MemoryFileSystem files;
  ScriptedTerminal terminal{false};
};

// The first lines of a stream, as many as expected; all of them when none are expected.
std::vector<std::string> Head(const std::vector<std::string>& lines, std::size_t expected) {
  if (expected == 0) return lines;
  return {lines.begin(), lines.begin() + static_cast<long>(std::min(expected, lines.size()))};
}

TEST_P(ViewerCommandTest, AnswersWithTheExitCodeAndItsLines) {
  const CommandCase& c = GetParam();
  EXPECT_EQ(RunOnFixedCalendar(c.args, terminal, files), c.exit_code);
  EXPECT_EQ(Head(terminal.Lines(), c.lines.size()), c.lines);
  EXPECT_EQ(Head(terminal.ErrorLines(), c.error_lines.size()), c.error_lines);
  EXPECT_EQ(terminal.Presents(), 0);
}

INSTANTIATE_TEST_SUITE_P(CommandLines, ViewerCommandTest, ::testing::ValuesIn(kCommandCases),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(ViewerCommand, VersionIsOneLine) {
  MemoryFileSystem files;
  ScriptedTerminal terminal{false};
  EXPECT_EQ(RunOnFixedCalendar({"A.ASC", "--version"}, terminal, files), 0);
  EXPECT_THAT(terminal.Lines(),
              ElementsAre(MatchesRegex(R"(tlyview \(tallyboard\) [0-9]+\.[0-9]+\.[0-9]+)")));
  EXPECT_THAT(terminal.ErrorLines(), IsEmpty());
}

// The usage goes whole before the rest of the help, and a refusal repeats the same usage.
TEST(ViewerCommand, TheRefusalShowsTheUsageTheHelpBeginsWith) {
  MemoryFileSystem files;
  ScriptedTerminal help{false}, refusal{false};
  RunOnFixedCalendar({"--help"}, help, files);
  RunOnFixedCalendar({"--bogus"}, refusal, files);
  ASSERT_GE(refusal.ErrorLines().size(), 2u);
  const std::vector<std::string> usage(refusal.ErrorLines().begin() + 1,
                                       refusal.ErrorLines().end());
  ASSERT_GT(help.Lines().size(), usage.size());
  EXPECT_EQ(std::vector<std::string>(help.Lines().begin(), help.Lines().begin() + usage.size()),
            usage);
}

// On a full-screen terminal each file is shown and the next waits for Enter.
TEST(ViewerCommand, FullScreenWaitsForEnterBetweenFiles) {
  MemoryFileSystem files;
  files.AddFile("/A.ASC", "first");
  files.AddFile("/B.ASC", "second");
  ScriptedTerminal terminal;
  terminal.AddKeys({'x', 13});
  EXPECT_EQ(RunOnFixedCalendar({"A.ASC", "B.ASC"}, terminal, files), 0);
  ASSERT_EQ(terminal.ScreensAtKeys().size(), 2u);
  EXPECT_EQ(terminal.ScreensAtKeys()[0].Text(1, 1, 5), "first");
  EXPECT_EQ(terminal.Presented().Text(1, 1, 6), "second");
  EXPECT_EQ(terminal.KeysLeft(), 0u);
  EXPECT_TRUE(terminal.Closed());
}

// Standard input is read in pieces like a file: "-" names it, and without a file a pipe or a
// file on it is read; a terminal there is no file.
TEST(ViewerCommand, StandardInputIsAFile) {
  const std::string art = "\x1b[1;33mhello\r\nworld\x1a" + std::string(200, 'S');
  const struct {
    std::vector<std::string> args;
    bool terminal;
    int exit_code;
    std::vector<std::string> lines;
  } cases[] = {
      {{"--text", "-"}, false, 0, {"hello", "world"}},
      {{"--text", "-"}, true, 0, {"hello", "world"}},  // typed in, up to its end
      {{"--text"}, false, 0, {"hello", "world"}},
      {{"--text", "A.ASC", "-"}, false, 0, {"Hi", "hello", "world"}},
      {{"--text"}, true, kUsageExit, {}},
  };
  for (const auto& c : cases) {
    MemoryFileSystem files;
    files.AddFile("/A.ASC", "Hi");
    ScriptedTerminal terminal{false};
    MemoryInput input(art, c.terminal, 3);
    EXPECT_EQ(RunOnFixedCalendar(c.args, terminal, files, &input), c.exit_code) << c.args.size();
    EXPECT_EQ(terminal.Lines(), c.lines);
  }
}

}  // namespace
}  // namespace tly
