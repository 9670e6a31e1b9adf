#include "generator/reports/board_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "common/statistic_screens.h"
#include "generator/reports/last_callers_report.h"
#include "generator/reports/ranked_list_report.h"
#include "generator/reports/report_test_fixture.h"
#include "generator/reports/security_report.h"
#include "generator/run.h"
#include "testing/fake_clock.h"
#include "testing/memory_file_system.h"
#include "testing/scripted_terminal.h"
#include "tests/board_fixture.h"

namespace tly {
namespace {

using namespace report_test;

TEST(BoardText, EveryControlByteAndDeleteBecomeABlankAndEveryOtherByteStays) {
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE("byte " + std::to_string(byte));
    const std::string text = {'<', static_cast<char>(byte), '>'};
    const bool control = byte < 0x20 || byte == 0x7F;
    EXPECT_EQ(BoardText(text), control ? std::string("< >") : text);
  }
  EXPECT_EQ(BoardText(""), "");
  EXPECT_EQ(BoardText(std::string("\0\0", 2)), "  ");
}

// Hostile texts as a caller could register them, with what a screen must show in their place:
// the same length, each control byte a blank.
struct Hostile {
  std::string raw;
  std::string shown;
};
const Hostile kClearScreen{"\x1b[2JMallory", " [2JMallory"};
const Hostile kAvatarColour{
    "\x16\x01\x1f"
    "Eve\x16\x02",
    "   Eve  "};
const Hostile kPromptAndLines{"A\x01\x0c\r\nB\x7f\x05", "A    B  "};

// Writes the report once with the hostile texts in place and once with the texts a screen
// must show: in every encoding the two files are the same bytes, so nothing of the hostile
// texts reaches the file but their visible characters, and the writer's own codes stay.
class BoardTextInReportsTest : public testing::Test {
 protected:
  using Setter = std::function<void(const std::string&)>;
  using Writer = std::function<std::string(const ReportInput&)>;

  void ExpectShownAsBlanked(const Hostile& text, const Setter& set, const Writer& writer) {
    for (Encoding encoding : kEncodings) {
      SCOPED_TRACE(std::string(Extension(encoding)));
      set(text.raw);
      const std::string written = fixture.Write(encoding, writer);
      set(text.shown);
      const std::string expected = fixture.Write(encoding, writer);
      EXPECT_EQ(written, expected);
      if (encoding == Encoding::kAsc) ExpectOnlyTheFramesControlBytes(written);
    }
  }

  // An ASC file holds no colour codes: its only bytes below 0x20 are the line ends and the
  // prompt's 0x01 0x0C at the very end.
  static void ExpectOnlyTheFramesControlBytes(const std::string& asc) {
    const std::string prompt_end = "\x01\x0c\r\n";
    ASSERT_TRUE(asc.ends_with(prompt_end));
    const std::string body = asc.substr(0, asc.size() - prompt_end.size());
    for (std::size_t i = 0; i < body.size(); ++i) {
      const auto byte = static_cast<unsigned char>(body[i]);
      if (byte == '\r' && i + 1 < body.size() && body[i + 1] == '\n') {
        ++i;
        continue;
      }
      EXPECT_TRUE(byte >= 0x20 && byte != 0x7F) << "byte " << int(byte) << " at " << i;
    }
  }

  ReportFixture fixture;
};

TEST_F(BoardTextInReportsTest, UserAndAreaNamesOfTheRankedLists) {
  for (ScreenId screen : {ScreenId::kArea, ScreenId::kUlkb, ScreenId::kMsgs}) {
    const RankedListInstance& instance = *RankedListOf(screen);
    RankingTable& table = fixture.run.tables.*instance.table;
    table.Clear(10);
    table.entries[1].Name.Assign("Ordinary Name");
    table.entries[1].Value = 7;
    for (const Hostile& text : {kClearScreen, kAvatarColour, kPromptAndLines}) {
      ExpectShownAsBlanked(
          text,
          [&](const std::string& name) {  // the leader line and a body line
            table.entries[0].Name.Assign(name);
            table.entries[0].Value = 9;
            table.entries[2].Name.Assign(name);
            table.entries[2].Value = 5;
          },
          [&](const ReportInput& target) { return WriteRankedListReport(target, instance); });
    }
  }
}

TEST_F(BoardTextInReportsTest, TheVisibleNameKeepsItsColumnsInAPlainScreen) {
  RankingTable& table = fixture.run.tables.CallsTable;
  table.Clear(10);
  table.entries[0].Name.Assign(kClearScreen.raw);
  table.entries[0].Value = 12;
  const std::string asc = fixture.Write(Encoding::kAsc, [](const ReportInput& t) {
    return WriteRankedListReport(t, *RankedListOf(ScreenId::kCall));
  });
  // Position 1 in columns 5 and 6, the name from column 10 in 35 columns, the value ending in 56.
  const std::string line = AscBodyLine(Blanks(3) + " 1" + Blanks(3) + Filled(" [2JMallory", 35) +
                                       Blanks(6) + Padded("12", 6) + Blanks(5) + " ");
  EXPECT_NE(asc.find(line), std::string::npos);
}

TEST_F(BoardTextInReportsTest, LastCallersNames) {
  RankingTable& table = fixture.run.tables.LastCallersTable;
  table.Clear(10);
  for (const Hostile& text : {kClearScreen, kAvatarColour, kPromptAndLines}) {
    ExpectShownAsBlanked(
        text,
        [&](const std::string& name) {
          for (int i : {0, 1}) {
            table.entries[i].Name.Assign(name);
            table.entries[i].Date = 950630 - i;
            table.entries[i].Time = 1200;
          }
        },
        [](const ReportInput& target) { return WriteLastCallersReport(target); });
  }
}

TEST_F(BoardTextInReportsTest, SecurityDescriptions) {
  fixture.run.config.SecLevel[0] = 10;
  fixture.run.config.SecDescription[1].Assign("Visitors");
  for (const Hostile& text : {kClearScreen, kAvatarColour, kPromptAndLines}) {
    ExpectShownAsBlanked(
        text,
        [&](const std::string& description) {
          fixture.run.config.SecDescription[0].Assign(description);
        },
        [](const ReportInput& target) { return WriteSecurityReport(target); });
  }
}

TEST_F(BoardTextInReportsTest, TheHeaderAndTheBbsNameOfTheTitleLine) {
  CountedString<27>& header = fixture.run.config.Header[Info(ScreenId::kSecl).selected_index];
  const auto write = [](const ReportInput& target) { return WriteSecurityReport(target); };
  for (const Hostile& text : {kClearScreen, kAvatarColour, kPromptAndLines}) {
    ExpectShownAsBlanked(
        text, [&](const std::string& value) { header.Assign(value); }, write);
    ExpectShownAsBlanked(
        text,
        [&](const std::string& value) {
          fixture.run.config.BbsName.Assign(value);
          fixture.run.BbsNameLine = MakeBbsNameLine(fixture.run.config);
        },
        write);
  }
}

// The whole run, from the board's files to the 33 screens: a user, an area and the BBS named
// with terminal commands reach no screen with them, in any encoding.
TEST(BoardTextInTheRun, NoScreenCarriesTheBoardsControlBytes) {
  fixture::Board board;
  board.config.BbsName.Assign("\x1b[2JBBS");
  board.areas = {
      "\x16\x01\x1f"
      "Area"};
  board.msg_info.ActivePerArea[0] = 4;
  fixture::BoardUser user;
  user.UserName = "\x1b[5mEve\x01\x0c";
  user.CallCount = 3;
  user.UploadedKb = 20;
  board.users = {user};
  board.config.SecDescription[0].Assign("Level\x07\x1b[0m");
  board.config.SecLevel[0] = user.SecurityLevel;
  MemoryFileSystem files;
  fixture::WriteBoard(board, files);
  ScriptedTerminal terminal(false);
  FakeClock clock({1995, 6, 30}, {10, 0, 0});
  ASSERT_EQ(RunGenerator({board.config_file}, terminal, clock, files), 0);

  for (const ScreenInfo& info : kScreens) {
    for (Encoding encoding : kEncodings) {
      const std::string path =
          "SCREENS/" + std::string(info.stem) + std::string(Extension(encoding));
      SCOPED_TRACE(path);
      const std::vector<std::uint8_t> bytes = files.FileBytes(path);
      ASSERT_FALSE(bytes.empty());
      const std::string screen(bytes.begin(), bytes.end());
      // The title line of every screen shows the BBS name with a blank for the ESC.
      EXPECT_NE(screen.find(" [2JBBS"), std::string::npos);
      for (std::string_view raw : {"\x1b[2J",
                                   "\x16\x01\x1f"
                                   "A",
                                   "\x1b[5mE", "Eve\x01", "\x07\x1b[0m"}) {
        EXPECT_EQ(screen.find(raw), std::string::npos);
      }
      // Exactly the writer's own pause and clears: 0x05 0x0C at the start of a coloured
      // screen, 0x01 0x0C in the prompt.
      const std::size_t pauses = std::count(screen.begin(), screen.end(), '\x01');
      const std::size_t clears = std::count(screen.begin(), screen.end(), '\x0c');
      if (encoding == Encoding::kAsc) {
        EXPECT_EQ(pauses, 1u);
        EXPECT_EQ(clears, 1u);
      } else if (encoding == Encoding::kAns) {
        EXPECT_EQ(pauses, 1u);
        EXPECT_EQ(clears, 2u);
      }
    }
  }
  const std::vector<std::uint8_t> call = files.FileBytes("SCREENS/TLY_CALL.ASC");
  EXPECT_NE(std::string(call.begin(), call.end()).find(" [5mEve  "), std::string::npos);
  const std::vector<std::uint8_t> area = files.FileBytes("SCREENS/TLY_AREA.ASC");
  EXPECT_NE(std::string(area.begin(), area.end()).find("   Area"), std::string::npos);
  const std::vector<std::uint8_t> secl = files.FileBytes("SCREENS/TLY_SECL.ASC");
  EXPECT_NE(std::string(secl.begin(), secl.end()).find("Level  [0m"), std::string::npos);
}

}  // namespace
}  // namespace tly
