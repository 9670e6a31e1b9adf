#include "generator/reports/board_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/statistic_screens.h"
#include "generator/reports/last_callers_report.h"
#include "generator/reports/ranked_list_report.h"
#include "generator/reports/report_test_fixture.h"
#include "generator/reports/security_report.h"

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
  using Writer = std::function<FileFault(const ReportTarget&, std::string_view)>;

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
    RankingTable& table = fixture.run.Tables.*instance.table;
    table.Clear(10);
    table.Entries[1].Name.Assign("Ordinary Name");
    table.Entries[1].Value = 7;
    for (const Hostile& text : {kClearScreen, kAvatarColour, kPromptAndLines}) {
      ExpectShownAsBlanked(
          text,
          [&](const std::string& name) {  // the leader line and a body line
            table.Entries[0].Name.Assign(name);
            table.Entries[0].Value = 9;
            table.Entries[2].Name.Assign(name);
            table.Entries[2].Value = 5;
          },
          [&](const ReportTarget& target, std::string_view path) {
            return WriteRankedListReport(target, path, instance);
          });
    }
  }
}

TEST_F(BoardTextInReportsTest, TheVisibleNameKeepsItsColumnsInAPlainScreen) {
  RankingTable& table = fixture.run.Tables.CallsTable;
  table.Clear(10);
  table.Entries[0].Name.Assign(kClearScreen.raw);
  table.Entries[0].Value = 12;
  const std::string asc =
      fixture.Write(Encoding::kAsc, [](const ReportTarget& t, std::string_view path) {
        return WriteRankedListReport(t, path, *RankedListOf(ScreenId::kCall));
      });
  // Position 1 in columns 5 and 6, the name from column 10 in 35 columns, the value ending in 56.
  const std::string line = AscBodyLine(Blanks(3) + " 1" + Blanks(3) + Filled(" [2JMallory", 35) +
                                       Blanks(6) + Padded("12", 6) + Blanks(5) + " ");
  EXPECT_NE(asc.find(line), std::string::npos);
}

TEST_F(BoardTextInReportsTest, LastCallersNames) {
  RankingTable& table = fixture.run.Tables.LastCallersTable;
  table.Clear(10);
  for (const Hostile& text : {kClearScreen, kAvatarColour, kPromptAndLines}) {
    ExpectShownAsBlanked(
        text,
        [&](const std::string& name) {
          for (int i : {0, 1}) {
            table.Entries[i].Name.Assign(name);
            table.Entries[i].Date = 950630 - i;
            table.Entries[i].Time = 1200;
          }
        },
        [](const ReportTarget& target, std::string_view path) {
          return WriteLastCallersReport(target, path);
        });
  }
}

TEST_F(BoardTextInReportsTest, SecurityDescriptions) {
  fixture.run.Config.SecLevel[0] = 10;
  fixture.run.Config.SecDescription[1].Assign("Visitors");
  for (const Hostile& text : {kClearScreen, kAvatarColour, kPromptAndLines}) {
    ExpectShownAsBlanked(
        text,
        [&](const std::string& description) {
          fixture.run.Config.SecDescription[0].Assign(description);
        },
        [](const ReportTarget& target, std::string_view path) {
          return WriteSecurityReport(target, path);
        });
  }
}

TEST_F(BoardTextInReportsTest, TheHeaderAndTheBbsNameOfTheTitleLine) {
  CountedString<27>& header = fixture.run.Config.Header[Info(ScreenId::kSecl).selected_index];
  const auto write = [](const ReportTarget& target, std::string_view path) {
    return WriteSecurityReport(target, path);
  };
  for (const Hostile& text : {kClearScreen, kAvatarColour, kPromptAndLines}) {
    ExpectShownAsBlanked(
        text, [&](const std::string& value) { header.Assign(value); }, write);
    ExpectShownAsBlanked(
        text,
        [&](const std::string& value) {
          fixture.run.Config.BbsName.Assign(value);
          fixture.run.BbsNameLine = MakeBbsNameLine(fixture.run.Config);
        },
        write);
  }
}

}  // namespace
}  // namespace tly
