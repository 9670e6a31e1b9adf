/*
 * Builds the system report as a fixed sequence of lines from the run totals and the message base
 * record. Lines with a label and a figure go through CountLine or ShareLine, which both start with
 * BeginLine; the two lines with figures inside a sentence are put together in place. No line is
 * skipped for a zero count.
 */
#include "generator/reports/system_report.h"

#include <string>

#include "common/statistic_screens.h"
#include "generator/reports/number_format.h"
#include "generator/reports/summary_lines.h"

namespace tly {
namespace {

using namespace frame_char;

void BeginLine(ReportFile& r, std::string_view label) {
  r.Put(r.Palette().FrameColour);
  r.Put(kVertical);
  r.Blanks(1);
  r.Put(r.Palette().BodyColour);
  r.Put(label);
}

// A count without an average.
void CountLine(ReportFile& r, std::string_view label, std::int64_t count, int width) {
  BeginLine(r, label);
  r.PutNumber(count, width);
  // These blanks take the place of ShareLine's 13 characters of average and 3 of unit.
  r.Blanks(16);
  EndBodyLine(r);
}

// A count with its share of the user records: two decimals at the scale, then `unit`.
void ShareLine(ReportFile& r, std::string_view label, std::int64_t count, int width,
               std::int64_t scale, std::string_view unit) {
  BeginLine(r, label);
  r.PutNumber(count, width);
  // A scale of 100 gives an average, 4321 calls for 120 users as 36.01; 10000 gives a percentage,
  // 45 of 120 as 37.50.
  r.Put(PerUserText(count, r.Run().totals.UserCount, 13, scale));
  r.Put(unit);
  EndBodyLine(r);
}

}  // namespace

std::string WriteSystemReport(const ReportInput& input) {
  const RunTotals& t = input.run.totals;
  const MsgInfoRecord& m = input.run.msg_info;
  ReportFile r = OpenReport(input, input.run.config.HeaderOf(ScreenId::kSyst));

  WriteTotalAverageHeading(r);
  // Label length and width add up to 43 in every call here, so a changed label needs a changed
  // width to keep the figures aligned.
  ShareLine(r, "Number of Connects", t.TotalCalls, 25, 100, "   ");
  CountLine(r, "Number of Users   ", t.UserCount, 25);
  CountLine(r, "Number of Deleted Users", t.DeletedUsers, 20);
  ShareLine(r, "Number of Messages Posted", t.MessagesPosted, 18, 100, "   ");
  WriteEmptyBoxLine(r);
  ShareLine(r, "Number of Users with ANSI active", t.AnsiUsers, 11, 10000, "%  ");
  ShareLine(r, "Number of Users with AVT/0 active", t.AvatarUsers, 10, 10000, "%  ");
  WriteEmptyBoxLine(r);
  CountLine(r, "Number of Active Messages", m.ActiveTotal, 18);

  r.Put(r.Palette().FrameColour);
  r.Put(kVertical);
  r.Put(" \xc0\xc4\x10");  // └─►
  r.Put(r.Palette().BodyColour);
  r.Put(" Numbered from ");
  r.PutNumber(m.FirstMsgNumber, 5);
  r.Put(" tru ");
  // Without padding, the line is 61 characters wide only for a four-digit number.
  r.Put(std::to_string(m.LastMsgNumber));
  r.Blanks(27);
  EndBodyLine(r);

  WriteEmptyBoxLine(r);
  WriteEmptyBoxLine(r);

  r.Put(r.Palette().FrameColour);
  r.Put(kVertical);
  r.Blanks(4);
  r.Put(r.Palette().BodyColour);
  r.Put(std::to_string(t.RepeatCallers));
  r.Put(" users have call this BBS more then once. (");
  // In five places a full share reads 100.0, with one decimal less.
  r.Put(PerUserText(t.RepeatCallers, t.UserCount, 5, 10000));
  r.Put("%)   ");
  EndBodyLine(r);

  return CloseReport(r);
}

}  // namespace tly
