/*
 * Checks the routine behind the seven ranked screens. The tests fill ranking tables in the
 * fixture's run state, write a screen by its ScreenId, and compare with lines rebuilt from column
 * widths by Entry and Rule. Between them they cover which table belongs to which screen, which
 * entries are printed, how wide values behave, and where the colour codes stand in ANSI and
 * AVATAR.
 */
#include "generator/reports/ranked_list_report.h"

#include <gtest/gtest.h>

#include <string>

#include "generator/reports/report_test_fixture.h"

namespace tly {
namespace {

using namespace report_test;

// The column header texts as their parts describe them.
const std::string kNo = "N\xa7";

class RankedListReportTest : public testing::Test {
 protected:
  // The result of RankedListOf is dereferenced unchecked, so the screen must be one of the seven
  // ranked ones; kLast or kFile would give a null pointer.
  std::string Write(Encoding encoding, ScreenId screen) {
    return fixture.Write(encoding, [&](const ReportInput& target) {
      return WriteRankedListReport(target, *RankedListOf(screen));
    });
  }
  // The arrow binds tighter than .*, so the member pointer is fetched from the instance first and
  // then applied to the fixture's tables.
  RankingTable& Table(ScreenId screen) { return fixture.run.tables.*RankedListOf(screen)->table; }
  // Entries go in from position 1 in the order given, so the caller lists them already ranked;
  // nothing here sorts them. The list must not be longer than the table's array.
  void Fill(ScreenId screen, int n,
            std::initializer_list<std::pair<const char*, std::uint32_t>> entries) {
    RankingTable& table = Table(screen);
    table.Clear(n);
    int i = 0;
    for (const auto& [name, value] : entries) {
      table.entries[i].Name = CountedString<35>(std::string_view(name));
      table.entries[i].Value = value;
      ++i;
    }
  }
  // An entry line from the layout: border, position in columns 5 and 6, the name in 10 to 44,
  // the value ending in column 56.
  static std::string Entry(const std::string& position, const std::string& name,
                           const std::string& value) {
    // 3 + 2 + 3 + 35 + 6 + 6 + 5 + 1 makes the 61 characters between the borders.
    return AscBodyLine(Blanks(3) + Padded(position, 2) + Blanks(3) + Filled(name, 35) + Blanks(6) +
                       Padded(value, 6) + Blanks(5) + " ");
  }
  // The last dash run covers the 14 characters of the heading above it, such as "Total Messages",
  // and not just the six of the value.
  static std::string Rule() {
    return AscBodyLine(Blanks(2) + Chars('\xc4', 3) + Blanks(3) + Chars('\xc4', 35) + Blanks(3) +
                       Chars('\xc4', 14) + " ");
  }

  ReportFixture fixture;
};

TEST_F(RankedListReportTest, EachScreenPrintsItsOwnTableUnderItsColumnHeader) {
  // The printed table and the column header of each ranked screen, as made of their pieces.
  struct Case {
    ScreenId screen;
    RankingTable RankingTables::*table;
    std::string column_header;
  } cases[] = {
      {ScreenId::kArea, &RankingTables::AreasTable,
       Blanks(3) + kNo + Blanks(3) + "Name of Message Area" + Blanks(18) + "Total Messages"},
      {ScreenId::kUlkb, &RankingTables::UploadKbTable,
       Blanks(3) + kNo + Blanks(3) + "Username" + Blanks(31) + "Uploaded" + Blanks(2) + "KB "},
      {ScreenId::kDlkb, &RankingTables::DownloadKbTable,
       Blanks(3) + kNo + Blanks(3) + "Username" + Blanks(30) + "Downloaded KB "},
      {ScreenId::kUltm, &RankingTables::UploadTimesTable,
       Blanks(3) + kNo + Blanks(3) + "Username" + Blanks(30) + "Uploaded Files"},
      {ScreenId::kDltm, &RankingTables::DownloadTimesTable,
       Blanks(3) + kNo + Blanks(3) + "Username" + Blanks(33) + "DL Files" + Blanks(3)},
      {ScreenId::kCall, &RankingTables::CallsTable,
       Blanks(3) + kNo + Blanks(3) + "Username" + Blanks(31) + "Total" + Blanks(2) + "Calls "},
      {ScreenId::kMsgs, &RankingTables::MessagesTable,
       Blanks(3) + kNo + Blanks(3) + "Username" + Blanks(30) + "Total Messages"},
  };
  // Every table holds one entry named after its own screen, with a value of its own, so a
  // screen that printed another screen's table would show that screen's name and number.
  std::uint32_t value = 100;
  // All tables are filled before the first screen is written. Filling them one at a time would
  // leave the others empty, and a wrong table would then show up only as a missing line.
  for (const Case& c : cases) {
    RankingTable& table = fixture.run.tables.*c.table;
    table.Clear(10);
    table.entries[0].Name = CountedString<35>(Info(c.screen).stem);
    table.entries[0].Value = value++;
  }
  // Restarted so that the second loop, which visits the cases in the same order, expects 100 to
  // 106 again.
  value = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(Info(c.screen).stem);
    ASSERT_EQ(c.column_header.size(), 60u);
    // Stops the test here if the screen has no instance, because Write would dereference the null
    // pointer.
    ASSERT_NE(RankedListOf(c.screen), nullptr);
    const std::string file = Write(Encoding::kAsc, c.screen);
    // The comparison starts at the column header, since the title above it differs from screen to
    // screen.
    const std::string tail = AscBodyLine(c.column_header + " ") + Rule() +
                             Entry("1", std::string(Info(c.screen).stem), std::to_string(value++)) +
                             AscBottom();
    // Without this a shorter file would make the unsigned subtraction below wrap, and substr would
    // throw instead of reporting a failed check.
    ASSERT_GE(file.size(), tail.size());
    EXPECT_EQ(file.substr(file.size() - tail.size()), tail);
  }
  // Screens with a report of their own must not be found among the ranked lists.
  EXPECT_EQ(RankedListOf(ScreenId::kLast), nullptr);
  EXPECT_EQ(RankedListOf(ScreenId::kFile), nullptr);
}

TEST_F(RankedListReportTest, CompletePlainFileLineByLine) {
  // Headers are stored by the screen's selected_index, not by its ScreenId, and hold up to 27
  // characters.
  fixture.run.config.Header[Info(ScreenId::kUlkb).selected_index] = CountedString<27>("Top Up");
  Fill(ScreenId::kUlkb, 10, {{"Ann Lee", 1500}, {"Bob Stone", 900}, {"Cy Young", 12}});
  const std::string expected =
      AscHead("Top Up", Blanks(17) + "Harbour Light") +
      AscBodyLine(Blanks(3) + kNo + Blanks(3) + "Username" + Blanks(31) + "Uploaded  KB " + " ") +
      Rule() + Entry("1", "Ann Lee", "1500") + Entry("2", "Bob Stone", "900") +
      Entry("3", "Cy Young", "12") + AscBottom();
  EXPECT_EQ(Write(Encoding::kAsc, ScreenId::kUlkb), expected);
}

// With no entries the rule is followed directly by the bottom; no blank or filler lines take their
// place.
TEST_F(RankedListReportTest, EmptyTableGivesHeadHeaderRuleAndBottom) {
  Fill(ScreenId::kArea, 10, {});
  const std::string expected = AscHead("Most Active Message Areas", Blanks(17) + "Harbour Light") +
                               AscBodyLine(Blanks(3) + kNo + Blanks(3) + "Name of Message Area" +
                                           Blanks(18) + "Total Messages" + " ") +
                               Rule() + AscBottom();
  EXPECT_EQ(Write(Encoding::kAsc, ScreenId::kArea), expected);
}

TEST_F(RankedListReportTest, PrintsOnlyPositionsUpToTheTopCountAndSkipsEmptyEntries) {
  RankingTable& table = Table(ScreenId::kCall);
  table.Clear(5);
  // Fills the whole array although the count is 5, so only the count can keep User 6 and the later
  // ones off the screen.
  for (int i = 0; i < kRankingRoom; ++i) {
    table.entries[i].Name = CountedString<35>("User " + std::to_string(i + 1));
    table.entries[i].Value = static_cast<std::uint32_t>(100 - i);
  }
  table.entries[2].Value = 0;  // an empty entry is never printed, wherever it stands
  const std::string file = Write(Encoding::kAsc, ScreenId::kCall);
  EXPECT_NE(file.find(Entry("1", "User 1", "100")), std::string::npos);
  EXPECT_NE(file.find(Entry("2", "User 2", "99")), std::string::npos);
  EXPECT_EQ(file.find("User 3"), std::string::npos);
  // User 4 keeps number 4 and value 100 - 3 = 97: the skipped third entry neither closes the gap
  // nor lets User 6 move up into the list.
  EXPECT_NE(file.find(Entry("4", "User 4", "97")), std::string::npos);
  EXPECT_NE(file.find(Entry("5", "User 5", "96")), std::string::npos);
  EXPECT_EQ(file.find("User 6"), std::string::npos);
}

TEST_F(RankedListReportTest, LongValuesAndNamesKeepTheirColumns) {
  // The temporary string of 35 letters lives until this whole statement ends, so its c_str()
  // pointer is valid throughout Fill but must not be kept afterwards.
  Fill(ScreenId::kDlkb, 10,
       {{"Ann Lee", 1234567}, {"Bob Stone", 999999}, {std::string(35, 'n').c_str(), 5}});
  const std::string file = Write(Encoding::kAsc, ScreenId::kDlkb);
  // Seven digits push the blanks, the border and the shadow one column right.
  EXPECT_NE(file.find(kV + Blanks(3) + " 1" + Blanks(3) + Filled("Ann Lee", 35) + Blanks(6) +
                      "1234567" + Blanks(5) + " " + kV + kShadowEnd),
            std::string::npos);
  // Six digits are the longest value that keeps the border in place, and a name of 35 leaves its
  // field without padding.
  EXPECT_NE(file.find(Entry("2", "Bob Stone", "999999")), std::string::npos);
  EXPECT_NE(file.find(Entry("3", std::string(35, 'n'), "5")), std::string::npos);
}

TEST_F(RankedListReportTest, LeaderLineBlinksInAnsiAndAvatar) {
  Fill(ScreenId::kMsgs, 10, {{"Ann Lee", 50}, {"Bob Stone", 40}});
  const std::string ans = Write(Encoding::kAns, ScreenId::kMsgs);
  const std::string ans_frame = "\x1b[1;37;44m";
  const std::string ans_shadow = "\x1b[0;34;40m";
  // The blink code precedes the body colour, which has no reset and so leaves it on. The shadow
  // colour after the value starts with 0 and ends it, so the blank and border in the frame colour
  // stand still.
  EXPECT_NE(ans.find(ans_frame + kV + Blanks(3) + "\x1b[5m\x1b[1;36;44m" + " 1" + Blanks(3) +
                     Filled("Ann Lee", 35) + Blanks(6) + Padded("50", 6) + Blanks(5) + ans_shadow +
                     ans_frame + " " + kV + ans_shadow + kShadowEnd),
            std::string::npos);
  // The second position gets the same body colour without the blink code.
  EXPECT_NE(ans.find(ans_frame + kV + Blanks(3) + "\x1b[1;36;44m" + " 2"), std::string::npos);

  const std::string avt = Write(Encoding::kAvt, ScreenId::kMsgs);
  // AVATAR has the opposite order, attribute first and blink command after it, and the leader's
  // attribute 1E also differs from the 1B of the other lines.
  EXPECT_NE(avt.find(std::string("\x16\x01\x1f") + kV + Blanks(3) + "\x16\x01\x1e\x16\x02 1"),
            std::string::npos);
  EXPECT_NE(avt.find(std::string("\x16\x01\x1f") + kV + Blanks(3) + "\x16\x01\x1b 2"),
            std::string::npos);
}

// The header line goes straight from the heading colour to the frame colour. Entry lines put the
// shadow colour in between, but there is no blinking to end here.
TEST_F(RankedListReportTest, ColumnHeaderLineColours) {
  Fill(ScreenId::kUltm, 10, {});
  const std::string ans = Write(Encoding::kAns, ScreenId::kUltm);
  EXPECT_NE(ans.find("\x1b[1;37;44m" + std::string(1, kV) + "\x1b[1;32;44m" + Blanks(3) + kNo +
                     Blanks(3) + "Username" + Blanks(30) + "Uploaded Files" + "\x1b[1;37;44m " +
                     kV + "\x1b[0;34;40m" + kShadowEnd),
            std::string::npos);
}

}  // namespace
}  // namespace tly
