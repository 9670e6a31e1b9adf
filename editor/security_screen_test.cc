/*
 * Checks the security screen as drawn: frame, title, texts, colours and the values of the stored
 * rows. The single test fills three rows of the record, leaves with F10 as its first key and reads
 * the screen captured at that key.
 */
#include "editor/security_screen.h"

#include <gtest/gtest.h>

#include "editor/editor_test_fixture.h"

namespace tly {
namespace {

class SecurityScreenTest : public EditorSessionTest {};

TEST_F(SecurityScreenTest, LayoutAndTheRowsWithADescription) {
  ConfigRecord& r = session_.record;
  r.SecLevel[0] = 10;
  r.SecDescription[0].Assign("New Callers");
  r.SecTime[0] = 30;
  r.SecDlKb[0] = 100;
  r.SecLevel[2] = 500;  // numbers but no description: nothing shown
  r.SecTime[2] = 5;
  r.SecDlKb[2] = 9;
  // The last row holds the upper limit of each number, so 64000, 255 and 9999 fill their cells to
  // the full width.
  r.SecDescription[14].Assign("Sysop");
  r.SecLevel[14] = 64000;
  r.SecTime[14] = 255;
  r.SecDlKb[14] = 9999;
  terminal_.AddKeys({key::kF10});
  EXPECT_FALSE(SecurityScreen(session_).escaped);
  const Screen& s = AtKey(0);
  EXPECT_EQ(s.At(1, 1).ch, 0xD5);  // the title band
  const std::uint8_t red = Attr(4, 0);
  // Two opposite corners and a piece of the left side, enough to fix the box at 1, 5 to 80, 24.
  EXPECT_EQ(s.At(1, 5), (Cell{0xD6, red}));
  EXPECT_EQ(s.At(80, 24), (Cell{0xBD, red}));
  EXPECT_EQ(s.At(1, 23), (Cell{0xBA, red}));
  EXPECT_EQ(s.Text(31, 5, 18), " Security Levels! ");
  EXPECT_EQ(s.At(31, 5).attr, Attr(12, 0));
  EXPECT_EQ(s.Text(3, 7, 76),
            "Now you can enter up to 15 Security Levels with there Time and DL Kb Limits!");
  EXPECT_EQ(s.At(3, 7).attr, red);
  EXPECT_EQ(s.Text(18, 8, 41), "SecLv Desciption                Time DLkb");
  EXPECT_EQ(s.At(18, 8).attr, Attr(12, 0));
  EXPECT_EQ(s.Text(3, 6, 21), "Press <ESC> to abort!");
  EXPECT_EQ(s.Text(56, 6, 23), "Press <F10> when ready!");
  EXPECT_EQ(s.At(56, 6).attr, Attr(14, 0));
  // The four column areas, black on light grey, and the gaps between them.
  const std::uint8_t grey = Attr(0, 7);
  // Grid rows 1, 8 and 15.
  for (int row : {9, 16, 23}) {
    // The first and last position of each column area, for example 24 and 24 + 25 - 1 = 48.
    for (int column : {18, 22, 24, 48, 50, 52, 55, 58}) {
      EXPECT_EQ(s.At(column, row).attr, grey) << column << "," << row;
    }
    // Positions next to the areas keep the red of the box, so no area is too wide.
    for (int column : {23, 49, 53, 54, 59}) {
      EXPECT_EQ(s.At(column, row).attr, red) << column << "," << row;
    }
  }
  // Row 1 is the field being edited; row 15 shows its values.
  EXPECT_EQ(s.Text(24, 9, 11), "New Callers");
  EXPECT_EQ(s.Text(18, 23, 5), "64000");
  EXPECT_EQ(s.Text(24, 23, 5), "Sysop");
  EXPECT_EQ(s.Text(50, 23, 3), "255");
  EXPECT_EQ(s.Text(55, 23, 4), "9999");
  // Screen row 11 is grid row 3, the one with numbers but no description.
  EXPECT_EQ(s.Text(18, 11, 41), std::string(41, ' '));
}

}  // namespace
}  // namespace tly
