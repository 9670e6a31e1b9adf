/*
 * Clears the screen and draws a four-row title frame with red ramps at both ends; presenting it is
 * left to the caller.
 */
#include "ui/title_box.h"

#include <string_view>

namespace tly {

void DrawTitleBox(Screen& screen) {
  constexpr std::uint8_t kYellowOnBlack = Attr(14, 0);
  constexpr std::uint8_t kRedOnBlack = Attr(4, 0);
  constexpr std::string_view kRampLeft = "\xB0\xB0\xB0\xB0\xB1\xB2\xDB";
  constexpr std::string_view kRampRight = "\xDB\xB2\xB1\xB0\xB0\xB0\xB0";
  screen.Clear();
  screen.Box({1, 1, 80, 4}, BoxLines::kDoubleHorizontalSingleVertical, kYellowOnBlack, false);
  for (int row : {2, 3}) {
    // Seven characters each, filling columns 2 to 8 and 73 to 79, just inside the frame.
    screen.Write(2, row, kRampLeft, kRedOnBlack);
    screen.Write(73, row, kRampRight, kRedOnBlack);
  }
}

}  // namespace tly
