/*
 * Checks the system report against lines spelled out with the fixture's helpers. The constructor
 * sets one set of figures, which the first test compares as a complete plain file; the later tests
 * change some of them to reach wide numbers, full shares and a run without users. The last one
 * reads the ANSI form for the order of the colour codes.
 */
#include "generator/reports/system_report.h"

#include <gtest/gtest.h>

#include <string>

#include "generator/reports/report_test_fixture.h"

namespace tly {
namespace {

using namespace report_test;

class SystemReportTest : public testing::Test {
 protected:
  // With 120 users the shares come out as 36.01 calls and 2.08 messages each, 37.50% ANSI, 5.00%
  // AVATAR and 83.33% repeat callers.
  SystemReportTest() {
    RunTotals& t = fixture.run.totals;
    t.UserCount = 120;
    t.TotalCalls = 4321;
    t.DeletedUsers = 3;
    t.MessagesPosted = 250;
    t.AnsiUsers = 45;
    t.AvatarUsers = 6;
    t.RepeatCallers = 100;
    fixture.run.msg_info.ActiveTotal = 800;
    fixture.run.msg_info.FirstMsgNumber = 1;
    fixture.run.msg_info.LastMsgNumber = 1250;
  }
  std::string Write(Encoding encoding) {
    return fixture.Write(encoding,
                         [](const ReportInput& target) { return WriteSystemReport(target); });
  }
  // Takes the 60 characters a line brings itself and adds the blank that its ending puts before
  // the border.
  static std::string Line(const std::string& inner) { return AscBodyLine(inner + " "); }

  ReportFixture fixture;
};

TEST_F(SystemReportTest, CompletePlainFileLineByLine) {
  // An empty line writes all its 61 blanks itself, so it doesn't go through Line.
  const std::string empty = AscBodyLine(Blanks(61));
  const std::string expected =
      AscHead("The System Report", Blanks(17) + "Harbour Light") +
      Line(Blanks(39) + "Total    Average/User") +
      Line(Blanks(37) + Chars('\xc4', 9) + Blanks(2) + Chars('\xc4', 12)) +
      Line(" Number of Connects" + Padded("4321", 25) + Padded("36.01", 13) + "   ") +
      Line(" Number of Users   " + Padded("120", 25) + Blanks(16)) +
      Line(" Number of Deleted Users" + Padded("3", 20) + Blanks(16)) +
      Line(" Number of Messages Posted" + Padded("250", 18) + Padded("2.08", 13) + "   ") + empty +
      Line(" Number of Users with ANSI active" + Padded("45", 11) + Padded("37.50", 13) + "%  ") +
      Line(" Number of Users with AVT/0 active" + Padded("6", 10) + Padded("5.00", 13) + "%  ") +
      empty + Line(" Number of Active Messages" + Padded("800", 18) + Blanks(16)) +
      Line(" \xc0\xc4\x10 Numbered from " + Padded("1", 5) + " tru " + "1250" + Blanks(27)) +
      empty + empty +
      Line(Blanks(4) + "100" + " users have call this BBS more then once. " + "(" + "83.33" +
           "%)   ") +
      AscBottom();
  EXPECT_EQ(Write(Encoding::kAsc), expected);
}

// The last message number and the repeat callers are written without padding. 12500 has one digit
// more than the layout allows for, 7 has two fewer than 100, and the border moves by as much. The
// share, 7 of 200, is still padded to five places as " 3.50".
TEST_F(SystemReportTest, BareFiguresMoveTheBorderOfTheirLine) {
  fixture.run.msg_info.LastMsgNumber = 12500;
  fixture.run.totals.RepeatCallers = 7;
  fixture.run.totals.UserCount = 200;
  const std::string file = Write(Encoding::kAsc);
  // 64 characters from border to border.
  EXPECT_NE(file.find(kV + std::string(" \xc0\xc4\x10 Numbered from ") + Padded("1", 5) + " tru " +
                      "12500" + Blanks(27) + " " + kV + kShadowEnd),
            std::string::npos);
  // Two characters short: the border stands in column 61.
  EXPECT_NE(file.find(kV + Blanks(4) + "7 users have call this BBS more then once. ( 3.50%)   " +
                      " " + kV + kShadowEnd),
            std::string::npos);
}

// The same share is shown in two widths: 100.0 in the five places of the sentence, 100.00 in the
// 13 of the ANSI line.
TEST_F(SystemReportTest, OneHundredPerCent) {
  RunTotals& t = fixture.run.totals;
  t.UserCount = 120;
  t.RepeatCallers = 120;
  t.AnsiUsers = 120;
  const std::string file = Write(Encoding::kAsc);
  EXPECT_NE(file.find("120 users have call this BBS more then once. (100.0%)   "),
            std::string::npos);
  EXPECT_NE(file.find("ANSI active" + Padded("120", 11) + Padded("100.00", 13) + "%  "),
            std::string::npos);
}

TEST_F(SystemReportTest, NoUserRecordsKeepTheFieldWidths) {
  RunTotals& t = fixture.run.totals;
  // Clears the constructor's totals, the user count included; the message numbers stay as they
  // were.
  t = RunTotals{};
  t.TotalCalls = 10;
  const std::string file = Write(Encoding::kAsc);
  // Ten calls over no users can't be averaged and give n/a, while a zero count gives 0.00. Both
  // are padded to 13, so the border stays in place.
  EXPECT_NE(
      file.find("Number of Connects" + Padded("10", 25) + Padded("n/a", 13) + "   " + " " + kV),
      std::string::npos);
  EXPECT_NE(file.find("Posted" + Padded("0", 18) + Padded("0.00", 13) + "   " + " " + kV),
            std::string::npos);
  EXPECT_NE(file.find("0 users have call this BBS more then once. ( 0.00%)"), std::string::npos);
}

TEST_F(SystemReportTest, BodyLinesEndThroughEndBodyLine) {
  const std::string ans = Write(Encoding::kAns);
  const std::string f = "\x1b[1;37;44m", b = "\x1b[1;36;44m", s = "\x1b[0;34;40m";
  // The reset code comes after the 16 blanks and before the frame colour, and a second one stands
  // between border and shadow.
  EXPECT_NE(ans.find(f + kV + " " + b + "Number of Users   " + Padded("120", 25) + Blanks(16) + s +
                     f + " " + kV + s + kShadowEnd),
            std::string::npos);
  // The arrow still belongs to the frame colour; the body colour starts with the blank after it.
  EXPECT_NE(ans.find(f + kV + " \xc0\xc4\x10" + b + " Numbered from "), std::string::npos);
  EXPECT_NE(ans.find(f + kV + Blanks(4) + b + "100 users"), std::string::npos);
}

}  // namespace
}  // namespace tly
