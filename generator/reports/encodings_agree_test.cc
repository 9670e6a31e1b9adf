// The three files of every report carry the same characters: byte for byte they differ only by
// the palette codes, the screen start and, in AVATAR, the frame's repeat commands and the blink
// of the leader. Shown through the caller's terminal, the colours are those of the palette.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "generator/reports/file_report.h"
#include "generator/reports/last_callers_report.h"
#include "generator/reports/ranked_list_report.h"
#include "generator/reports/report_test_fixture.h"
#include "generator/reports/security_report.h"
#include "generator/reports/system_report.h"
#include "viewer/screen_decoder.h"

namespace tly {
namespace {

using namespace report_test;
using Writer = std::function<std::string(const ReportInput&)>;

struct ReportCase {
  const char* name;
  Writer writer;
};

struct Repeat {
  char ch;
  int count;
  bool operator==(const Repeat&) const = default;
};

// An ANSI file without its colour codes (ESC [ ... m) and without the screen start.
std::string WithoutAnsiCodes(const std::string& ans) {
  std::string out;
  std::size_t i = ans.rfind("\x05\x0c", 0) == 0 ? 2 : 0;
  while (i < ans.size()) {
    if (ans[i] == '\x1b' && i + 1 < ans.size() && ans[i + 1] == '[') {
      i = ans.find('m', i) + 1;
    } else {
      out += ans[i++];
    }
  }
  return out;
}

// An AVATAR file without its set-attribute and blink commands and the screen start, with
// every repeat command written out; the repeats it held, in order, go to `runs`.
std::string WithoutAvatarCodes(const std::string& avt, std::vector<Repeat>& runs) {
  std::string out;
  std::size_t i = avt.rfind("\x05\x0c", 0) == 0 ? 2 : 0;
  while (i < avt.size()) {
    if (avt[i] != '\x16' || i + 1 >= avt.size()) {
      out += avt[i++];
    } else if (avt[i + 1] == '\x01') {
      i += 3;
    } else if (avt[i + 1] == '\x02') {
      i += 2;
    } else if (avt[i + 1] == '\x19' && i + 4 < avt.size() && avt[i + 2] == '\x01') {
      const Repeat run{avt[i + 3], static_cast<unsigned char>(avt[i + 4])};
      runs.push_back(run);
      out.append(run.count, run.ch);
      i += 5;
    } else {
      ADD_FAILURE() << "unexpected AVATAR command at byte " << i;
      out += avt[i++];
    }
  }
  return out;
}

Writer Ranked(ScreenId screen) {
  return [screen](const ReportInput& t) { return WriteRankedListReport(t, *RankedListOf(screen)); };
}

class EncodingsAgreeTest : public testing::Test {
 protected:
  EncodingsAgreeTest() {
    RunState& run = fixture.run;
    run.tables.ClearAll(run.config);
    const char* names[] = {"Ann Lee",   "Bob Stone", "Cy Young", "Dee Marsh", "Ed Finch",
                           "Flo Reyes", "Gus Hale",  "Hal Orr",  "Ida Voss",  "Jo Park"};
    for (RankingTable* table :
         {&run.tables.UploadKbTable, &run.tables.DownloadKbTable, &run.tables.UploadTimesTable,
          &run.tables.DownloadTimesTable, &run.tables.CallsTable, &run.tables.MessagesTable,
          &run.tables.AreasTable}) {
      for (int i = 0; i < 10; ++i) table->Offer(names[i], static_cast<std::uint32_t>(5000 - i * 7));
    }
    for (int i = 0; i < 8; ++i) {
      run.tables.LastCallersTable.OfferLastCall(names[i], 910315 - i,
                                                static_cast<std::uint16_t>(900 + i));
    }
    RunTotals& t = run.totals;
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
    run.msg_info = MsgInfoRecord{};
    run.msg_info.FirstMsgNumber = 1;
    run.msg_info.LastMsgNumber = 1250;
    run.msg_info.ActiveTotal = 800;
    run.config.SecLevel[0] = 10;
    run.config.SecDescription[0] = CountedString<25>("Members");
    run.config.SecDlKb[0] = 500;
    t.SecurityLevelUsers[0] = 100;
  }

  ReportFixture fixture;
};

TEST_F(EncodingsAgreeTest, FilesDifferOnlyByCodesAndAvatarRepeatsStandOnlyInTheFrame) {
  // Top border 61 x double, separator 61 x single, bottom border 61 x double, shadow line
  // 63 x shade; a ranked list's column rule adds 35 and 14 single lines after its first three
  // plain ones. The last callers rule and every body line are written out.
  const std::vector<Repeat> frame = {{'\xcd', 61}, {'\xc4', 61}, {'\xcd', 61}, {'\xb0', 63}};
  const std::vector<Repeat> ranked = {{'\xcd', 61}, {'\xc4', 61}, {'\xc4', 35},
                                      {'\xc4', 14}, {'\xcd', 61}, {'\xb0', 63}};
  struct Case {
    const char* name;
    Writer writer;
    const std::vector<Repeat>& runs;
    int blinks;  // the AVATAR blink of the first entry
  };
  const Case cases[] = {
      {"areas", Ranked(ScreenId::kArea), ranked, 1},
      {"uploads kb", Ranked(ScreenId::kUlkb), ranked, 1},
      {"downloads kb", Ranked(ScreenId::kDlkb), ranked, 1},
      {"uploads", Ranked(ScreenId::kUltm), ranked, 1},
      {"downloads", Ranked(ScreenId::kDltm), ranked, 1},
      {"calls", Ranked(ScreenId::kCall), ranked, 1},
      {"messages", Ranked(ScreenId::kMsgs), ranked, 1},
      {"last callers", WriteLastCallersReport, frame, 1},
      {"file", WriteFileReport, frame, 0},
      {"system", WriteSystemReport, frame, 0},
      {"security", WriteSecurityReport, frame, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string asc = fixture.Write(Encoding::kAsc, c.writer);
    const std::string ans = fixture.Write(Encoding::kAns, c.writer);
    const std::string avt = fixture.Write(Encoding::kAvt, c.writer);
    EXPECT_EQ(ans.substr(0, 2), "\x05\x0c");
    EXPECT_EQ(avt.substr(0, 2), "\x05\x0c");
    EXPECT_EQ(ans.find('\x16'), std::string::npos);
    EXPECT_EQ(WithoutAnsiCodes(ans), asc);
    std::vector<Repeat> runs;
    EXPECT_EQ(WithoutAvatarCodes(avt, runs), asc);
    EXPECT_EQ(runs, c.runs);
    int blinks = 0;
    for (std::size_t at = avt.find("\x16\x02"); at != std::string::npos;
         at = avt.find("\x16\x02", at + 1)) {
      ++blinks;
    }
    EXPECT_EQ(blinks, c.blinks);
  }
}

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
    const Screen asc = ScreenAtPause(fixture.Write(Encoding::kAsc, c.writer), Codes::kAnsi);
    const Screen ans = ScreenAtPause(fixture.Write(Encoding::kAns, c.writer), Codes::kAnsi);
    const Screen avt = ScreenAtPause(fixture.Write(Encoding::kAvt, c.writer), Codes::kAvatar);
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
  const Screen ans =
      ScreenAtPause(fixture.Write(Encoding::kAns, Ranked(ScreenId::kCall)), Codes::kAnsi);
  const Screen avt =
      ScreenAtPause(fixture.Write(Encoding::kAvt, Ranked(ScreenId::kCall)), Codes::kAvatar);
  // Row 7 is position 1, row 8 position 2; the border after the entry no longer blinks.
  EXPECT_EQ(ans.At(6, 7), (Cell{'1', 0x80 | Attr(11, 1)}));
  EXPECT_EQ(avt.At(6, 7), (Cell{'1', 0x80 | Attr(14, 1)}));
  EXPECT_EQ(ans.At(63, 7).attr, Attr(15, 1));
  EXPECT_EQ(avt.At(63, 7).attr, Attr(15, 1));
  EXPECT_EQ(ans.At(6, 8), (Cell{'2', Attr(11, 1)}));
  EXPECT_EQ(avt.At(6, 8), (Cell{'2', Attr(11, 1)}));
}

TEST_F(EncodingsAgreeTest, PromptLineOnScreen) {
  const Screen ans = ScreenAtPause(fixture.Write(Encoding::kAns, WriteFileReport), Codes::kAnsi);
  // 4 head lines, 12 body lines, the bottom border, the shadow line, an empty line.
  const int row = 20;
  EXPECT_EQ(ans.Text(19, row, 26), "Press [ENTER] to continue.");
  EXPECT_EQ(ans.At(19, row).attr, Attr(3, 0));
  EXPECT_EQ(ans.At(26, row).attr, Attr(14, 0));
  EXPECT_EQ(ans.Text(3, 18, 63), std::string(63, '\xb0'));
}

}  // namespace
}  // namespace tly
