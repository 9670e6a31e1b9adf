/*
 * Draws the box first, then writes both texts over its two inner rows.
 */
#include "editor/title_band.h"

#include "ui/title_box.h"

namespace tly {

void TitleBand(Screen& screen) {
  DrawTitleBox(screen);
  screen.Write(14, 2, kTitleBandName, Attr(12, 0));
  screen.Write(11, 3, kTitleBandCredit, Attr(12, 0));
}

}  // namespace tly
