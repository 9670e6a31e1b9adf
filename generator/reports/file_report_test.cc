/*
 * Checks the file report against lines spelled out by hand. Each test sets sums and a user count
 * in the fixture's run state, calls Write for one encoding, and then matches the complete ASC file
 * or searches it for single lines. Averages and ratios are never set: the report derives them from
 * the sums. Body takes figures that are already padded, so each test states the field widths it
 * relies on.
 */
#include "generator/reports/file_report.h"

#include <gtest/gtest.h>

#include <string>

#include "generator/reports/report_test_fixture.h"

namespace tly {
namespace {

using namespace report_test;

class FileReportTest : public testing::Test {
 protected:
  // The totals are read during this call, so a test sets them first and may change them between
  // two calls.
  std::string Write(Encoding encoding) {
    return fixture.Write(encoding,
                         [](const ReportInput& target) { return WriteFileReport(target); });
  }
  // The twelve lines in plain text with these figures as they are printed.
  static std::string Body(const std::string& dl_times, const std::string& dl_times_avg,
                          const std::string& ul_times, const std::string& ul_times_avg,
                          const std::string& times_ratio, const std::string& dl_kb,
                          const std::string& dl_kb_avg, const std::string& ul_kb,
                          const std::string& ul_kb_avg, const std::string& kb_ratio,
                          const std::string& today) {
    // A line holds 61 characters between its borders. The downloads line is a label of 23, a sum
    // of 22, an average of 15 and one blank; the uploads label is two characters shorter, so its
    // sum takes 24 and the columns still line up.
    const std::string empty = AscBodyLine(Blanks(61));
    return AscBodyLine(Blanks(39) + "Total    Average/User" + " ") +
           AscBodyLine(Blanks(37) + Chars('\xc4', 9) + Blanks(2) + Chars('\xc4', 12) + " ") +
           AscBodyLine(" \xda  Number of Downloads" + dl_times + dl_times_avg + " ") +
           AscBodyLine(" \xc3  Number of Uploads" + ul_times + ul_times_avg + " ") +
           AscBodyLine(" \xc0\xc4\x10 Ratio  1.00 : " + times_ratio + Blanks(35)) + empty +
           AscBodyLine(" \xda  Kilobytes Downloaded" + dl_kb + dl_kb_avg + " ") +
           AscBodyLine(" \xc3  Kilobytes Uploaded" + ul_kb + ul_kb_avg + " ") +
           AscBodyLine(" \xc0\xc4\x10 Ratio  1.00 : " + kb_ratio + Blanks(35)) + empty +
           AscBodyLine("    Total Kilobytes Downloaded Today" + today + Blanks(16)) + empty;
  }

  ReportFixture fixture;
};

// Ratios are downloads over uploads, 1234 / 5 = 246.80 and 300 / 120 = 2.50, left-aligned in seven
// characters. Averages divide by the 100 users and are right-aligned in 15.
TEST_F(FileReportTest, CompletePlainFileLineByLine) {
  RunTotals& t = fixture.run.totals;
  t.UserCount = 100;
  t.DownloadTimes = 1234;
  t.UploadTimes = 5;
  t.DownloadKb = 300;
  t.UploadKb = 120;
  t.TodayDownloadKb = 77;
  const std::string expected =
      AscHead("The File Report", Blanks(17) + "Harbour Light") +
      Body(Padded("1234", 22), Blanks(10) + "12.34", Padded("5", 24), Blanks(11) + "0.05",
           "246.80 ", Padded("300", 21), Blanks(11) + "3.00", Padded("120", 23),
           Blanks(11) + "1.20", "2.50   ", Padded("77", 9)) +
      AscBottom();
  EXPECT_EQ(Write(Encoding::kAsc), expected);
}

// With ten users but no transfers the averages are a true 0 / 10, while the ratios are 0 / 0; both
// print 0.00.
TEST_F(FileReportTest, ZeroSumsAndZeroDivisorsKeepTheFieldWidths) {
  RunTotals& t = fixture.run.totals;
  t.UserCount = 10;
  const std::string zero_avg = Blanks(11) + "0.00";
  EXPECT_EQ(Write(Encoding::kAsc), AscHead("The File Report", Blanks(17) + "Harbour Light") +
                                       Body(Padded("0", 22), zero_avg, Padded("0", 24), zero_avg,
                                            "0.00   ", Padded("0", 21), zero_avg, Padded("0", 23),
                                            zero_avg, "0.00   ", Padded("0", 9)) +
                                       AscBottom());

  // No user records, downloads without uploads.
  t.UserCount = 0;
  // Now 16 / 0 and 40 / 0 give n/a for averages and ratios alike, but the uploads are 0 / 0 and
  // still show 0.00.
  t.DownloadTimes = 16;
  t.DownloadKb = 40;
  const std::string na = Blanks(12) + "n/a";
  EXPECT_EQ(Write(Encoding::kAsc),
            AscHead("The File Report", Blanks(17) + "Harbour Light") +
                Body(Padded("16", 22), na, Padded("0", 24), Blanks(11) + "0.00", "n/a    ",
                     Padded("40", 21), na, Padded("0", 23), Blanks(11) + "0.00", "n/a    ",
                     Padded("0", 9)) +
                AscBottom());
}

// 1 / 8 is 12.5 hundredths, computed as (2 * 100 + 8) / 16 = 13, so 0.13 is printed. Truncation or
// rounding halves to even would give 0.12.
TEST_F(FileReportTest, AveragesDivideByEveryRecordAndRoundHalvesAway) {
  RunTotals& t = fixture.run.totals;
  t.UserCount = 8;
  t.DownloadTimes = 1;
  t.UploadTimes = 8;
  const std::string file = Write(Encoding::kAsc);
  EXPECT_NE(file.find("Number of Downloads" + Padded("1", 22) + Blanks(11) + "0.13 "),
            std::string::npos);
  // The ratio rounds by the same rule, here 1 download over 8 uploads.
  EXPECT_NE(file.find("Ratio  1.00 : 0.13   "), std::string::npos);
}

TEST_F(FileReportTest, WideAndNegativeFiguresPushTheirLineRight) {
  RunTotals& t = fixture.run.totals;
  t.UserCount = 1;
  t.TodayDownloadKb = 1234567890;  // ten characters in a field of nine
  std::string file = Write(Encoding::kAsc);
  EXPECT_NE(file.find(kV + std::string("    Total Kilobytes Downloaded Today") + "1234567890" +
                      Blanks(16) + kV + kShadowEnd),
            std::string::npos);

  // The minus sign counts as one of the nine characters, so the line keeps its length.
  t.TodayDownloadKb = -5;
  file = Write(Encoding::kAsc);
  EXPECT_NE(file.find("Downloaded Today" + Padded("-5", 9) + Blanks(16) + kV), std::string::npos);

  // With one user the average equals the sum; its 14 characters leave one blank in the field of
  // 15.
  t.DownloadKb = 12345678901;  // beyond 32 bits
  file = Write(Encoding::kAsc);
  EXPECT_NE(file.find("  Kilobytes Downloaded" + Padded("12345678901", 21) + " 12345678901.00" +
                      " " + kV),
            std::string::npos);
}

TEST_F(FileReportTest, AnsiCodesStandWhereTheLinesPlaceThem) {
  RunTotals& t = fixture.run.totals;
  t.UserCount = 100;
  t.DownloadTimes = 1234;
  t.UploadTimes = 5;
  // The colours of frame, heading, body text and shadow, in that order.
  const std::string f = "\x1b[1;37;44m", h = "\x1b[1;32;44m", b = "\x1b[1;36;44m",
                    s = "\x1b[0;34;40m";
  const std::string ans = Write(Encoding::kAns);
  EXPECT_NE(ans.find(f + kV + h + Blanks(39) + "Total    Average/User" + f + " " + kV + s +
                     kShadowEnd + f + kV + f + Blanks(37)),
            std::string::npos);
  // The frame colour follows the figures directly, with no shadow colour before it as in
  // FramePieces::body_end.
  EXPECT_NE(ans.find(f + kV + " \xda" + b + "  Number of Downloads" + Padded("1234", 22) +
                     Blanks(10) + "12.34" + f + " " + kV + s + kShadowEnd),
            std::string::npos);
  // The frame colour returns before the 35 blanks, not after them, so the exact place of the code
  // matters even where nothing visible is printed.
  EXPECT_NE(ans.find(f + kV + " \xc0\xc4\x10" + b + " Ratio  1.00 : 246.80 " + f + Blanks(35) + kV +
                     s + kShadowEnd),
            std::string::npos);
  EXPECT_NE(ans.find(f + kV + b + "    Total Kilobytes Downloaded Today" + Padded("0", 9) + f +
                     Blanks(16) + kV + s + kShadowEnd),
            std::string::npos);
}

}  // namespace
}  // namespace tly
