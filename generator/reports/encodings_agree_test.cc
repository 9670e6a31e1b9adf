// The three files of every report, shown through the caller's terminal, carry the same
// characters; the colours are those of the palette.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "generator/reports/file_report.h"
#include "generator/reports/last_callers_report.h"
#include "generator/reports/ranked_list_report.h"
#include "generator/reports/report_test_fixture.h"
#include "generator/reports/screen_decoder.h"
#include "generator/reports/security_report.h"
#include "generator/reports/system_report.h"

namespace tly {
namespace {

using namespace report_test;
using Writer = std::function<void(const ReportTarget&, std::string_view)>;

struct ReportCase {
  const char* name;
  Writer writer;
};

Writer Ranked(ScreenId screen) {
  return [screen](const ReportTarget& t, std::string_view path) {
    WriteRankedListReport(t, path, *RankedListOf(screen));
  };
}

class EncodingsAgreeTest : public testing::Test {
 protected:
  EncodingsAgreeTest() {
    RunState& run = fixture.run;
    run.Tables.ClearAll(run.Config);
    const char* names[] = {"Ann Lee",   "Bob Stone", "Cy Young", "Dee Marsh", "Ed Finch",
                           "Flo Reyes", "Gus Hale",  "Hal Orr",  "Ida Voss",  "Jo Park"};
    for (RankingTable* table :
         {&run.Tables.UploadKbTable, &run.Tables.DownloadKbTable, &run.Tables.UploadTimesTable,
          &run.Tables.DownloadTimesTable, &run.Tables.CallsTable, &run.Tables.MessagesTable,
          &run.Tables.AreasTable}) {
      for (int i = 0; i < 10; ++i) table->Offer(names[i], static_cast<std::uint32_t>(5000 - i * 7));
    }
    for (int i = 0; i < 8; ++i) {
      run.Tables.LastCallersTable.OfferLastCall(names[i], 910315 - i,
                                                static_cast<std::uint16_t>(900 + i));
    }
    RunTotals& t = run.Totals;
    t.UserCount = 120;
    t.DownloadTimes = 333;
    t.UploadTimes = 111;
    t.DownloadKb = 98765;
    t.UploadKb = 4321;
    t.TodayDownloadKb = 55;
    t.TotalCalls = 4000;
    t.MessagesPosted = 250;
    t.AnsiUsers = 45;
    t.AvatarUsers = 6;
    t.RepeatCallers = 90;
    t.DeletedUsers = 4;
    run.MsgInfo = MsgInfoRecord{};
    run.MsgInfo.FirstMsgNumber = 1;
    run.MsgInfo.LastMsgNumber = 1250;
    run.MsgInfo.ActiveTotal = 800;
    run.Config.SecLevel[0] = 10;
    run.Config.SecDescription[0] = CountedString<25>("Members");
    run.Config.SecDlKb[0] = 500;
    t.SecurityLevelUsers[0] = 100;
  }

  ReportFixture fixture;
};

TEST_F(EncodingsAgreeTest, SameCharactersOnScreenInAscAnsAndAvt) {
  const ReportCase cases[] = {
      {"areas", Ranked(ScreenId::kArea)},
      {"uploads kb", Ranked(ScreenId::kUlkb)},
      {"downloads kb", Ranked(ScreenId::kDlkb)},
      {"uploads", Ranked(ScreenId::kUltm)},
      {"downloads", Ranked(ScreenId::kDltm)},
      {"calls", Ranked(ScreenId::kCall)},
      {"messages", Ranked(ScreenId::kMsgs)},
      {"last callers", WriteLastCallersReport},
      {"file", WriteFileReport},
      {"system", WriteSystemReport},
      {"security", WriteSecurityReport},
  };
  for (const ReportCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Screen asc = ScreenAtPause(fixture.Write(Encoding::kAsc, c.writer));
    const Screen ans = ScreenAtPause(fixture.Write(Encoding::kAns, c.writer));
    const Screen avt = ScreenAtPause(fixture.Write(Encoding::kAvt, c.writer));
    EXPECT_EQ(asc.Text(1, 1, 3), "\xd5\xcd\xcd");
    for (int row = 1; row <= kScreenRows; ++row) {
      EXPECT_EQ(ans.RowText(row), asc.RowText(row)) << "row " << row;
      EXPECT_EQ(avt.RowText(row), asc.RowText(row)) << "row " << row;
    }
    // The frame in white on blue, the shadow in blue on black, the prompt key in yellow.
    for (const Screen* s : {&ans, &avt}) {
      EXPECT_EQ(s->At(1, 1).attr, Attr(15, 1));
      EXPECT_EQ(s->At(63, 2).attr, Attr(15, 1));
      EXPECT_EQ(s->At(64, 2), (Cell{0xb0, Attr(1, 0)}));
      EXPECT_EQ(s->At(3, 2).attr, Attr(10, 1));  // title
      EXPECT_EQ(s->At(3, 3).attr, Attr(12, 1));  // banner
    }
  }
}

TEST_F(EncodingsAgreeTest, TheLeaderBlinksOnScreen) {
  const Screen ans = ScreenAtPause(fixture.Write(Encoding::kAns, Ranked(ScreenId::kCall)));
  const Screen avt = ScreenAtPause(fixture.Write(Encoding::kAvt, Ranked(ScreenId::kCall)));
  // Row 7 is position 1, row 8 position 2; the border after the entry no longer blinks.
  EXPECT_EQ(ans.At(6, 7), (Cell{'1', 0x80 | Attr(11, 1)}));
  EXPECT_EQ(avt.At(6, 7), (Cell{'1', 0x80 | Attr(14, 1)}));
  EXPECT_EQ(ans.At(63, 7).attr, Attr(15, 1));
  EXPECT_EQ(avt.At(63, 7).attr, Attr(15, 1));
  EXPECT_EQ(ans.At(6, 8), (Cell{'2', Attr(11, 1)}));
  EXPECT_EQ(avt.At(6, 8), (Cell{'2', Attr(11, 1)}));
}

TEST_F(EncodingsAgreeTest, PromptLineOnScreen) {
  const Screen ans = ScreenAtPause(fixture.Write(Encoding::kAns, WriteFileReport));
  // 4 head lines, 12 body lines, the bottom border, the shadow line, an empty line.
  const int row = 20;
  EXPECT_EQ(ans.Text(19, row, 26), "Press [ENTER] to continue.");
  EXPECT_EQ(ans.At(19, row).attr, Attr(3, 0));
  EXPECT_EQ(ans.At(26, row).attr, Attr(14, 0));
  EXPECT_EQ(ans.Text(3, 18, 63), std::string(63, '\xb0'));
}

}  // namespace
}  // namespace tly
