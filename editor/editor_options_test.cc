/*
 * Checks which command lines end the program at once and what they print. A table drives one
 * parameterized test through session start, help and refusal, comparing the exit code and the
 * first line on each output stream; --version has its own test because its text carries a version
 * number.
 */
#include "editor/editor_options.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/program_options.h"
#include "testing/scripted_terminal.h"

namespace tly {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;

struct OptionCase {
  const char* name;
  std::vector<std::string> args;
  std::optional<int> exit_code;  // nullopt: the editing session starts
  std::string first_line;        // on standard output
  std::string first_error_line;
};

// The second row puts --help behind another parameter: only the first argument is examined, so the
// session starts.
const OptionCase kOptionCases[] = {
    {"NoParameter", {}, std::nullopt, "", ""},
    {"AParameterIsIgnored", {"TLY.CFG", "--help"}, std::nullopt, "", ""},
    {"EmptyParameter", {""}, std::nullopt, "", ""},
    {"Help", {"--help"}, 0, "Usage: tlycfg", ""},
    {"ShortHelp", {"-h"}, 0, "Usage: tlycfg", ""},
    {"UnknownOption", {"--colour"}, kUsageExit, "", "tlycfg: unknown option --colour"},
    {"OneDash", {"-"}, kUsageExit, "", "tlycfg: unknown option -"},
};

class EditorOptionTest : public ::testing::TestWithParam<OptionCase> {};

TEST_P(EditorOptionTest, AnswersOrLetsTheSessionStart) {
  const OptionCase& c = GetParam();
  ScriptedTerminal terminal{false};
  EXPECT_EQ(AnswerEditorOption(c.args, terminal), c.exit_code);
  EXPECT_EQ(terminal.Lines().empty() ? "" : terminal.Lines().front(), c.first_line);
  EXPECT_EQ(terminal.ErrorLines().empty() ? "" : terminal.ErrorLines().front(), c.first_error_line);
  // A refusal repeats the usage after its complaint.
  if (!c.first_error_line.empty()) {
    // This has to be fatal, because the next line reads element 1, which does not exist if only
    // the complaint was printed.
    ASSERT_GE(terminal.ErrorLines().size(), 2u);
    EXPECT_EQ(terminal.ErrorLines()[1], "Usage: tlycfg");
  }
}

// The row names become part of the test names, so they must be unique and free of spaces and
// dashes.
INSTANTIATE_TEST_SUITE_P(CommandLines, EditorOptionTest, ::testing::ValuesIn(kOptionCases),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(EditorOption, VersionIsOneLine) {
  ScriptedTerminal terminal{false};
  EXPECT_EQ(AnswerEditorOption({"--version"}, terminal), 0);
  // ElementsAre fails on a second line, and MatchesRegex has to match the line in full.
  EXPECT_THAT(terminal.Lines(),
              ElementsAre(MatchesRegex(R"(tlycfg \(tallyboard\) [0-9]+\.[0-9]+\.[0-9]+)")));
  EXPECT_THAT(terminal.ErrorLines(), IsEmpty());
}

}  // namespace
}  // namespace tly
