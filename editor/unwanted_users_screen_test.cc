#include "editor/unwanted_users_screen.h"

#include <gtest/gtest.h>

#include "editor/editor_test_fixture.h"
#include "editor/title_screen.h"

namespace tly {
namespace {

class UnwantedUsersScreenTest : public EditorSessionTest {};

TEST_F(UnwantedUsersScreenTest, TextsAndTheTenEntries) {
  session_.record.UnwantedUsers[0].Assign("Sysop");
  session_.record.UnwantedUsers[9].Assign("Last One");
  DrawWorkFrame(session_);
  terminal_.AddKeys({key::kF10});
  UnwantedUsersScreen(session_);
  const Screen& s = AtKey(0);
  EXPECT_EQ(s.Text(56, 6, 23), "Press <F10> when ready!");
  EXPECT_EQ(s.At(56, 6).attr, Attr(14, 0));
  EXPECT_EQ(s.Text(3, 6, 21), "Press <ESC> to Abort!");
  EXPECT_EQ(s.Text(32, 5, 17), " Unwanted Users! ");
  EXPECT_EQ(s.At(32, 5).attr, Attr(12, 0));
  EXPECT_EQ(s.Text(3, 8, 72),
            "Now you can enter up to 10 names of users which should not be processed.");
  EXPECT_EQ(s.At(3, 8).attr, Attr(4, 0));
  for (int row = 10; row <= 19; ++row) {
    EXPECT_EQ(s.Text(3, row, 11), "Username : ") << row;
    EXPECT_EQ(s.At(3, row).attr, Attr(11, 0)) << row;
    EXPECT_EQ(s.At(49, row), (Cell{' ', Attr(0, 7)})) << row;  // the cleared area
    EXPECT_EQ(s.At(50, row).attr, Attr(4, 0)) << row;
  }
  EXPECT_EQ(s.Text(14, 10, 5), "Sysop");
  EXPECT_EQ(s.Text(14, 19, 8), "Last One");
  EXPECT_EQ(s.At(14, 19).attr, Attr(0, 7));
}

}  // namespace
}  // namespace tly
