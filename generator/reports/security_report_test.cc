/*
 * Checks the security report byte by byte against lines put together from the fixture's helpers.
 * Each test fills table rows and totals in the fixture's run, then writes the report and compares
 * the whole file or looks for single lines in it. The plain encoding serves for layout and
 * arithmetic, the ANSI one for the places where colours change.
 */
#include "generator/reports/security_report.h"

#include <gtest/gtest.h>

#include <string>

#include "generator/reports/report_test_fixture.h"

namespace tly {
namespace {

using namespace report_test;

// Each test gets a new fixture, so table rows and totals set in one don't reach the next.
class SecurityReportTest : public testing::Test {
 protected:
  std::string Write(Encoding encoding) {
    return fixture.Write(encoding,
                         [](const ReportInput& target) { return WriteSecurityReport(target); });
  }
  // Rows count from 1 here and from 0 in the arrays. The user count goes into the run totals at
  // the same index as the configuration fields, which is how the writer pairs them.
  void Row(int row, std::uint16_t level, std::string_view description, std::uint8_t time,
           std::uint16_t dl_kb, std::uint16_t users) {
    ConfigRecord& c = fixture.run.config;
    c.SecLevel[row - 1] = level;
    c.SecDescription[row - 1] = CountedString<25>(description);
    c.SecTime[row - 1] = time;
    c.SecDlKb[row - 1] = dl_kb;
    fixture.run.totals.SecurityLevelUsers[row - 1] = users;
  }
  // Level ends in column 7, description 10 to 34, time ends in 41, limit in 48, users in 58.
  static std::string Entry(const std::string& level, const std::string& description,
                           const std::string& time, const std::string& dl_kb,
                           const std::string& users) {
    // The pieces make 60 characters; the single blank at the end is the one EndBodyLine puts
    // before the border. Each text must fit its field, since Padded and Filled would otherwise ask
    // for a negative number of blanks.
    return AscBodyLine(" " + Padded(level, 5) + Blanks(2) + Filled(description, 25) + Blanks(4) +
                       Padded(time, 3) + Blanks(3) + Padded(dl_kb, 4) + Blanks(5) +
                       Padded(users, 5) + Blanks(3) + " ");
  }
  // The heading has 60 characters and gets the blank of its line ending; the rule line fills all
  // 61 itself.
  static std::string Head() {
    return AscBodyLine(" SecLv  Security Description" + Blanks(8) + "Time   DLkb     Users   " +
                       " ") +
           AscBodyLine(" " + Chars('\xc4', 5) + Blanks(2) + Chars('\xc4', 25) + Blanks(3) +
                       Chars('\xc4', 4) + Blanks(3) + Chars('\xc4', 4) + Blanks(5) +
                       Chars('\xc4', 5) + Blanks(4));
  }
  static std::string Tail(const std::string& total, const std::string& deleted) {
    return AscBodyLine(Blanks(52) + Chars('\xc4', 5) + Blanks(3) + " ") +
           AscBodyLine(Blanks(8) + "Total Users" + Blanks(34) + Padded(total, 4) + Blanks(3) +
                       " ") +
           AscBodyLine(Blanks(52) + Chars('\xcd', 5) + Blanks(3) + " ") +
           AscBodyLine(Blanks(8) + "Including " + Padded(deleted, 3) + " Deleted Users!" +
                       Blanks(24) + " ");
  }

  ReportFixture fixture;
};

// Row 3 is left out for its empty description and row 4 was never filled, so row 5 follows row 2
// directly. The levels 100, 5, 20 stay in table order, not sorted, and the total is 1 + 40 + 12 =
// 53.
TEST_F(SecurityReportTest, CompletePlainFileWithRowsInTableOrder) {
  Row(1, 100, "Sysop", 255, 9999, 1);
  Row(2, 5, "New callers", 30, 100, 40);
  Row(3, 50, "", 60, 500, 0);  // empty description: not in use
  Row(5, 20, std::string(25, 'd'), 90, 2000, 12);
  fixture.run.totals.DeletedUsers = 60;
  const std::string expected =
      AscHead("The Security Report", Blanks(17) + "Harbour Light") + Head() +
      Entry("100", "Sysop", "255", "9999", "1") + Entry("5", "New callers", "30", "100", "40") +
      Entry("20", std::string(25, 'd'), "90", "2000", "12") + Tail("53", "60") + AscBottom();
  EXPECT_EQ(Write(Encoding::kAsc), expected);
}

// Heading, rules and both sums are written even when the table gives no line.
TEST_F(SecurityReportTest, NoRowInUse) {
  fixture.run.totals.DeletedUsers = 2;
  EXPECT_EQ(Write(Encoding::kAsc), AscHead("The Security Report", Blanks(17) + "Harbour Light") +
                                       Head() + Tail("0", "2") + AscBottom());
}

// Users are summed by row, not by distinct level: 7 + 7 = 14.
TEST_F(SecurityReportTest, SameLevelTwiceCountsItsUsersTwice) {
  Row(1, 10, "Members", 60, 500, 7);
  Row(2, 10, "Members again", 60, 500, 7);
  const std::string file = Write(Encoding::kAsc);
  EXPECT_NE(file.find(Entry("10", "Members", "60", "500", "7")), std::string::npos);
  EXPECT_NE(file.find(Entry("10", "Members again", "60", "500", "7")), std::string::npos);
  EXPECT_NE(file.find("Total Users" + Blanks(34) + Padded("14", 4)), std::string::npos);
}

// The limit is spelled out instead of built with Entry, whose field of 4 can't take five digits.
// All that follows it stands one column further right.
TEST_F(SecurityReportTest, FiveDigitDownloadLimitWidensItsLine) {
  Row(1, 10, "Members", 60, 10000, 7);
  const std::string file = Write(Encoding::kAsc);
  EXPECT_NE(file.find(kV + std::string(" ") + Padded("10", 5) + Blanks(2) + Filled("Members", 25) +
                      Blanks(4) + Padded("60", 3) + Blanks(3) + "10000" + Blanks(5) +
                      Padded("7", 5) + Blanks(3) + " " + kV + kShadowEnd),
            std::string::npos);
}

// 65535 + 2 = 65537, which leaves 1 in 16 bits.
TEST_F(SecurityReportTest, TotalIsSixteenBitsWide) {
  Row(1, 10, "A", 0, 0, 65535);
  Row(2, 20, "B", 0, 0, 2);
  EXPECT_NE(Write(Encoding::kAsc).find("Total Users" + Blanks(34) + Padded("1", 4)),
            std::string::npos);
}

// The heading goes from its own colour straight to the frame colour, while a body line puts the
// reset code before it.
TEST_F(SecurityReportTest, AnsiCodesOfTheHeadAndTheSums) {
  Row(1, 10, "Members", 60, 500, 7);
  const std::string f = "\x1b[1;37;44m", h = "\x1b[1;32;44m", b = "\x1b[1;36;44m",
                    s = "\x1b[0;34;40m";
  const std::string ans = Write(Encoding::kAns);
  EXPECT_NE(ans.find(f + kV + h + " SecLv  Security Description" + Blanks(8) +
                     "Time   DLkb     Users   " + f + " " + kV + s + kShadowEnd + f + kV + " " +
                     Chars('\xc4', 5)),
            std::string::npos);
  EXPECT_NE(ans.find(f + kV + " " + b + Padded("10", 5)), std::string::npos);
  EXPECT_NE(ans.find(f + kV + Blanks(52) + b + Chars('\xc4', 5) + Blanks(3) + s + f + " " + kV),
            std::string::npos);
  EXPECT_NE(ans.find(f + kV + Blanks(8) + b + "Total Users"), std::string::npos);
}

}  // namespace
}  // namespace tly
