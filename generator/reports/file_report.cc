/*
 * Writes the file statistics screen line by line, so the order of the calls is the order of the
 * lines. Download and upload counts form one block and kilobytes a second, each closed by the
 * ratio of its two figures; today's kilobytes follow on a line of their own. CloseReport ends the
 * report and yields the finished text.
 */
#include "generator/reports/file_report.h"

#include "common/statistic_screens.h"
#include "generator/reports/number_format.h"
#include "generator/reports/summary_lines.h"

namespace tly {
namespace {

using namespace frame_char;

// A count with its average per user; `corner` is ┌ or ├.
void CountLine(ReportFile& r, char corner, std::string_view label, std::int64_t count,
               int count_width) {
  r.Put(r.Palette().FrameColour);
  r.Put(kVertical);
  r.Blanks(1);
  r.Put(corner);
  r.Put(r.Palette().BodyColour);
  r.Put(label);
  r.PutNumber(count, count_width);
  r.Put(PerUserText(count, r.Run().totals.UserCount, 15, 100));
  EndLineWithoutReset(r);
}

void RatioLine(ReportFile& r, std::int64_t a, std::int64_t b) {
  const ColourPalette& p = r.Palette();
  r.Put(p.FrameColour);
  r.Put(kVertical);
  r.Put(" \xc0\xc4\x10");  // └─►
  r.Put(p.BodyColour);
  r.Put(" Ratio  1.00 : ");
  r.Put(RatioText(a, b, 8));
  r.Put(p.FrameColour);
  r.Blanks(35);
  r.Put(kVertical);
  EndWithShadow(r);
}

}  // namespace

std::string WriteFileReport(const ReportInput& input) {
  const RunTotals& t = input.run.totals;
  ReportFile r = OpenReport(input, input.run.config.HeaderOf(ScreenId::kFile));
  const ColourPalette& p = r.Palette();

  WriteTotalAverageHeading(r);
  // Label length and number width add up to 43 in all four count lines (21 + 22 here, 19 + 24
  // below), which keeps the columns aligned. Changing a label means changing its width.
  CountLine(r, '\xda', "  Number of Downloads", t.DownloadTimes, 22);
  CountLine(r, '\xc3', "  Number of Uploads", t.UploadTimes, 24);
  RatioLine(r, t.DownloadTimes, t.UploadTimes);
  WriteEmptyBoxLine(r);
  CountLine(r, '\xda', "  Kilobytes Downloaded", t.DownloadKb, 21);
  CountLine(r, '\xc3', "  Kilobytes Uploaded", t.UploadKb, 23);
  RatioLine(r, t.DownloadKb, t.UploadKb);
  WriteEmptyBoxLine(r);

  r.Put(p.FrameColour);
  r.Put(kVertical);
  r.Put(p.BodyColour);
  r.Put("    Total Kilobytes Downloaded Today");
  r.PutNumber(t.TodayDownloadKb, 9);
  r.Put(p.FrameColour);
  // Label 36, number 9 and 16 blanks fill the 61 columns between the borders.
  r.Blanks(16);
  r.Put(kVertical);
  EndWithShadow(r);
  WriteEmptyBoxLine(r);

  return CloseReport(r);
}

}  // namespace tly
