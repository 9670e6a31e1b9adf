#include "editor/title_band.h"

namespace tly {

void TitleBand(Screen& screen) {
  screen.Clear();
  screen.Box({1, 1, 80, 4}, BoxLines::kDoubleHorizontalSingleVertical, Attr(14, 0), false);
  const std::string_view ramp_in = "\xB0\xB0\xB0\xB0\xB1\xB2\xDB";
  const std::string_view ramp_out = "\xDB\xB2\xB1\xB0\xB0\xB0\xB0";
  for (int row : {2, 3}) {
    screen.Write(2, row, ramp_in, Attr(4, 0));
    screen.Write(73, row, ramp_out, Attr(4, 0));
  }
  screen.Write(14, 2, kTitleBandName, Attr(12, 0));
  screen.Write(11, 3, kTitleBandCredit, Attr(12, 0));
}

}  // namespace tly
