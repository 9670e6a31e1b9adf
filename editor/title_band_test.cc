/*
 * Draws the band over a used screen and compares single cells: corners, edges, shade ramps, texts
 * and colours.
 */
#include "editor/title_band.h"

#include <gtest/gtest.h>

namespace tly {
namespace {

TEST(TitleBandTest, BoxRampsNameAndCredit) {
  Screen screen;
  // Stands on row 12, outside the box, so that it can only vanish if the whole screen is cleared.
  screen.Write(10, 12, "old text", Attr(15, 1));
  TitleBand(screen);
  const std::uint8_t yellow = Attr(14, 0);
  EXPECT_EQ(screen.At(1, 1), (Cell{0xD5, yellow}));
  EXPECT_EQ(screen.At(80, 1), (Cell{0xB8, yellow}));
  EXPECT_EQ(screen.At(1, 4), (Cell{0xD4, yellow}));
  EXPECT_EQ(screen.At(80, 4), (Cell{0xBE, yellow}));
  EXPECT_EQ(screen.At(40, 1), (Cell{0xCD, yellow}));
  EXPECT_EQ(screen.At(1, 2), (Cell{0xB3, yellow}));
  EXPECT_EQ(screen.At(80, 3), (Cell{0xB3, yellow}));
  for (int row : {2, 3}) {
    EXPECT_EQ(screen.Text(2, row, 7), "\xB0\xB0\xB0\xB0\xB1\xB2\xDB") << row;
    // The right ramp mirrors the left one and ends at column 79 (73 + 7 - 1), just inside the
    // border.
    EXPECT_EQ(screen.Text(73, row, 7), "\xDB\xB2\xB1\xB0\xB0\xB0\xB0") << row;
    EXPECT_EQ(screen.At(2, row).attr, Attr(4, 0));
    EXPECT_EQ(screen.At(79, row).attr, Attr(4, 0));
  }
  EXPECT_EQ(screen.Text(14, 2, 55), "TLYCFG  - TLY Configuration File Creator - Release 1.00");
  EXPECT_EQ(screen.At(14, 2).attr, Attr(12, 0));
  EXPECT_EQ(kTitleBandCredit.size(), 60u);
  EXPECT_EQ(screen.Text(11, 3, 60), kTitleBandCredit);
  // The credit's last column: 11 + 60 - 1 = 70.
  EXPECT_EQ(screen.At(70, 3).attr, Attr(12, 0));
  EXPECT_EQ(screen.Text(10, 12, 8), "        ");  // the screen was cleared
}

}  // namespace
}  // namespace tly
