/*
 * Fills the first and the last entry, ends the screen with F10 and checks the picture that stood
 * when the key was read.
 */
#include "editor/unwanted_users_screen.h"

#include <gtest/gtest.h>

#include "editor/editor_test_fixture.h"
#include "editor/title_screen.h"

namespace tly {
namespace {

class UnwantedUsersScreenTest : public EditorSessionTest {};

TEST_F(UnwantedUsersScreenTest, TextsAndTheTenEntries) {
  session_.record.UnwantedUsers[0].Assign("Sysop");
  // Index 9 belongs on row 19 (10 + 9), which shows that the list reaches its last row.
  session_.record.UnwantedUsers[9].Assign("Last One");
  // The screen begins by restoring the frame slot, so the frame has to be drawn and saved
  // beforehand.
  DrawWorkFrame(session_);
  terminal_.AddKeys({key::kF10});
  EXPECT_FALSE(UnwantedUsersScreen(session_).escaped);
  const Screen& s = AtKey(0);
  ExpectText(s, 56, 6, "Press <F10> when ready!", Attr(14, 0));
  EXPECT_EQ(s.Text(3, 6, 21), "Press <ESC> to Abort!");
  ExpectText(s, 32, 5, " Unwanted Users! ", Attr(12, 0));
  ExpectText(s, 3, 8, "Now you can enter up to 10 names of users which should not be processed.",
             Attr(4, 0));
  for (int row = 10; row <= 19; ++row) {
    ExpectText(s, 3, row, "Username : ", Attr(11, 0));
    EXPECT_EQ(s.At(49, row), (Cell{' ', Attr(0, 7)})) << row;  // the cleared area
    // Column 50 still has the frame's red, so the grey area ends at 49.
    EXPECT_EQ(s.At(50, row).attr, Attr(4, 0)) << row;
  }
  EXPECT_EQ(s.Text(14, 10, 5), "Sysop");
  EXPECT_EQ(s.Text(14, 19, 8), "Last One");
  EXPECT_EQ(s.At(14, 19).attr, Attr(0, 7));
}

}  // namespace
}  // namespace tly
