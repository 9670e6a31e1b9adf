/*
 * Builds a report as one growing byte string: OpenReport writes the head of the box, the writer
 * adds its lines, and CloseReport adds the bottom and moves the bytes out. Colours and borders
 * come from the current style, so the same calls serve each encoding; character runs and the
 * leader's blink test for AVATAR themselves.
 */
#include "generator/reports/report_frame.h"

#include <cstdint>

#include "generator/reports/board_text.h"
#include "generator/reports/number_format.h"

namespace tly {
using namespace frame_char;

void EndWithShadow(ReportFile& r) { r.Put(r.Frame().shadow_end); }

void ReportFile::PutRun(char ch, int count) { AppendRun(bytes_, AvatarMode(), ch, count); }

void ReportFile::PutBoardText(std::string_view text, int width) {
  const std::size_t start = bytes_.size();
  bytes_ += text;
  // Limited to the new bytes: the colour codes already in the report hold control characters that
  // must stay.
  MakeBoardText(std::span(bytes_).subspan(start));
  // Tested before subtracting: a 30-byte text in a 27-wide field would give Blanks a count of -3.
  if (width > 0 && text.size() < static_cast<std::size_t>(width)) {
    Blanks(width - static_cast<int>(text.size()));
  }
}

void ReportFile::PutNumber(std::int64_t value, int width) {
  AppendPaddedNumber(bytes_, value, width);
}

ReportFile OpenReport(const ReportInput& input, const CountedString<27>& header) {
  ReportFile r(input);
  r.Put(r.Frame().top);
  // The title line continues in the frame colour of the top border.
  r.Put(kVertical);
  r.Blanks(1);
  r.Put(r.Palette().TitleColour);
  r.PutBoardText(header.View(), 27);
  r.Blanks(2);
  r.PutBoardText(input.run.BbsNameLine);
  EndLineWithoutReset(r);
  r.Put(r.Frame().banner);
  return r;
}

// The parts add up to the box width: 1 + 2 + 3 + 3 + 35 + 3 + 14 + 1 + 1 = 63.
void WriteColumnRule(ReportFile& r) {
  r.Put(r.Palette().FrameColour);
  r.Put(kVertical);
  r.Blanks(2);
  r.Put(std::string(3, kSingle));  // plain in every encoding
  r.Blanks(3);
  r.PutRun(kSingle, 35);
  r.Blanks(3);
  r.PutRun(kSingle, 14);
  r.Blanks(1);
  r.Put(kVertical);
  EndWithShadow(r);
}

void BeginRankLine(ReportFile& r, int position) {
  const ColourPalette& p = r.Palette();
  r.Put(p.FrameColour);
  r.Put(kVertical);
  r.Blanks(3);
  if (position == 1) {
    r.Put(p.LeaderColour);
    if (r.AvatarMode()) r.Put("\x16\x02");  // AVATAR blink on
  } else {
    r.Put(p.BodyColour);
  }
  r.PutNumber(position, 2);
  r.Blanks(3);
}

void EndBodyLine(ReportFile& r) { r.Put(r.Frame().body_end); }

void EndLineWithoutReset(ReportFile& r) { r.Put(r.Frame().line_end); }

std::string CloseReport(ReportFile& r) {
  r.Put(r.Frame().bottom);
  return r.TakeBytes();
}

}  // namespace tly
