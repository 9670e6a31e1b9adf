/*
 * Runs the check on a test screen and terminal, once with keys that must let the run go on and
 * once with ESC. The ESC test looks at the screens captured at each tone as well as the last one
 * presented, because the order of band, tones and message is part of what is checked.
 */
#include "editor/cancel_check.h"

#include <gtest/gtest.h>

#include "editor/editor_test_fixture.h"

namespace tly {
namespace {

class CancelCheckTest : public FieldKitTest {};

TEST_F(CancelCheckTest, OtherKeysGoOn) {
  screen_.Write(1, 10, "kept", Attr(7, 0));
  for (int k : {key::kEnter, key::kF10, key::kUp, key::kTab}) {
    kit_.state.LastKey = k;
    // -1 stands for a call that returned without throwing ProgramExit.
    EXPECT_EQ(ExitCodeOf([&] { CancelCheck(kit_); }), -1) << k;
  }
  EXPECT_EQ(screen_.Text(1, 10, 4), "kept");
  EXPECT_TRUE(terminal_.Tones().empty());
}

TEST_F(CancelCheckTest, EscShowsTheCancelScreenAndEndsWithZero) {
  kit_.state.LastKey = key::kEsc;
  screen_.Write(1, 10, "gone", Attr(7, 0));
  EXPECT_EQ(ExitCodeOf([&] { CancelCheck(kit_); }), 0);
  const std::vector<std::pair<int, int>> tones = {{1200, 200}, {600, 200}, {1200, 200}, {600, 200}};
  EXPECT_EQ(terminal_.Tones(), tones);
  // The title band is on the terminal while the tones sound, the message only after them.
  ASSERT_EQ(terminal_.ScreensAtTones().size(), 4u);
  for (const Screen& during : terminal_.ScreensAtTones()) {
    EXPECT_EQ(during.At(1, 1).ch, 0xD5);
    EXPECT_EQ(during.Text(1, 10, 4), "    ");
    EXPECT_EQ(during.Text(14, 6, 5), "     ");
  }
  const Screen& shown = terminal_.Presented();
  EXPECT_EQ(shown.Text(14, 6, 47), "<ESC> Pressed, Installation Procedure Canceled!");
  EXPECT_EQ(shown.At(14, 6).attr, 0x9E);
  // The message has 47 characters from column 14, so column 60 is its last cell.
  EXPECT_EQ(shown.At(60, 6).attr, 0x9E);
  EXPECT_EQ(shown.At(1, 1).ch, 0xD5);  // the title band
  EXPECT_EQ(shown.Text(1, 10, 4), "    ");
  EXPECT_EQ(shown.CursorColumn(), 1);
  EXPECT_EQ(shown.CursorRow(), 8);
}

}  // namespace
}  // namespace tly
