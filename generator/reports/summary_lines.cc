/*
 * Writes the line shapes that boxed reports share, each complete with border and shadow.
 */
#include "generator/reports/summary_lines.h"

#include <string>

namespace tly {

using namespace frame_char;

void WriteTotalAverageHeading(ReportFile& r) {
  const ColourPalette& p = r.Palette();
  r.Put(p.FrameColour);
  r.Put(kVertical);
  r.Put(p.HeadingColour);
  r.Blanks(39);
  r.Put("Total    Average/User");
  EndLineWithoutReset(r);

  r.Put(p.FrameColour);
  r.Put(kVertical);
  r.Put(p.FrameColour);  // twice in a row: both codes are part of the line
  // 37 blanks, 9 rules, 2 blanks and 12 rules make 60 characters; the line ending adds the last
  // blank before the border.
  r.Blanks(37);
  r.Put(std::string(9, kSingle));
  r.Blanks(2);
  r.Put(std::string(12, kSingle));
  EndLineWithoutReset(r);
}

void WriteEmptyBoxLine(ReportFile& r) {
  r.Put(r.Palette().FrameColour);
  r.Put(kVertical);
  r.Blanks(61);
  r.Put(kVertical);
  EndWithShadow(r);
}

}  // namespace tly
