/*
 * Runs the title screen and the work frame on the fixture's session and compares texts, colours
 * and timing. The title test reads what the terminal was shown. The frame test reads mostly the
 * session's own screen, because DrawWorkFrame writes its abort hint after the last picture it has
 * shown.
 */
#include "editor/title_screen.h"

#include <gtest/gtest.h>

#include "editor/editor_test_fixture.h"

namespace tly {
namespace {

class TitleScreenTest : public EditorSessionTest {};

TEST_F(TitleScreenTest, ThreeRedLinesForThreeSeconds) {
  terminal_.AddKeys({'a'});
  // The pause is measured from the session's stored reading, so the stopwatch has to start before
  // the call.
  InitStopwatch(clock_, session_.reading);
  ShowTitleScreen(session_);
  const Screen& shown = terminal_.Presented();
  EXPECT_EQ(shown.Text(1, 1, 45), "TLY Configuration File Creater - Release 1.00");
  EXPECT_EQ(kTitleLine1.size(), 78u);
  EXPECT_EQ(kTitleLine2.size(), 78u);
  EXPECT_EQ(kTitleLine3.size(), 76u);
  EXPECT_EQ(shown.Text(1, 1, 78), kTitleLine1);
  EXPECT_EQ(shown.Text(1, 2, 78), kTitleLine2);
  EXPECT_EQ(shown.Text(1, 3, 76), kTitleLine3);
  for (int row = 1; row <= 3; ++row) EXPECT_EQ(shown.At(1, row).attr, Attr(4, 0)) << row;
  // Columns 78 and 76 are the last of their lines, so the colour is checked to the very end.
  EXPECT_EQ(shown.At(78, 1).attr, Attr(4, 0));
  EXPECT_EQ(shown.At(76, 3).attr, Attr(4, 0));
  // Whole seconds from 10:00:00 to at least 10:00:03; the key waits for the first field.
  const TimeOfDay now = clock_.Now();
  EXPECT_GE(now.second, 3);
  EXPECT_EQ(terminal_.KeysLeft(), 1u);
  // Keys typed meanwhile are taken in all through the pause, so they keep their timing.
  EXPECT_GE(terminal_.Takes(), 100);
}

TEST_F(TitleScreenTest, WorkFrame) {
  DrawWorkFrame(session_);
  // A copy, not a reference: the scribble and the Restore below change the session's screen, and
  // the comparison needs the picture as it was drawn.
  const Screen s = session_.screen;
  EXPECT_EQ(terminal_.Presented().At(1, 5).ch, 0xD6);  // the frame was shown as it grew
  EXPECT_EQ(s.At(1, 1).ch, 0xD5);                      // the title band
  EXPECT_EQ(kWorkFrameCredit.size(), 71u);
  EXPECT_EQ(s.Text(5, 22, 71), kWorkFrameCredit);
  EXPECT_EQ(s.At(5, 22).attr, Attr(4, 0));
  // The credit's last column: 5 + 71 - 1 = 75.
  EXPECT_EQ(s.At(75, 22).attr, Attr(4, 0));
  const std::uint8_t yellow = Attr(14, 0);
  EXPECT_EQ(s.At(1, 21), (Cell{0xD5, yellow}));
  EXPECT_EQ(s.At(80, 21), (Cell{0xB8, yellow}));
  EXPECT_EQ(s.At(1, 23), (Cell{0xD4, yellow}));
  EXPECT_EQ(s.At(80, 23), (Cell{0xBE, yellow}));
  EXPECT_EQ(s.At(40, 23), (Cell{0xCD, yellow}));
  EXPECT_EQ(s.At(1, 22), (Cell{0xB3, yellow}));
  const std::uint8_t red = Attr(4, 0);
  EXPECT_EQ(s.At(1, 5), (Cell{0xD6, red}));
  EXPECT_EQ(s.At(80, 5), (Cell{0xB7, red}));
  EXPECT_EQ(s.At(1, 20), (Cell{0xD3, red}));
  EXPECT_EQ(s.At(80, 20), (Cell{0xBD, red}));
  EXPECT_EQ(s.At(40, 5), (Cell{0xC4, red}));
  EXPECT_EQ(s.At(80, 12), (Cell{0xBA, red}));
  EXPECT_EQ(s.At(40, 12), (Cell{' ', red}));  // filled
  EXPECT_EQ(s.Text(3, 6, 21), "Press <ESC> to Abort!");
  EXPECT_EQ(s.At(3, 6).attr, yellow);
  // Saved as screen 1.
  Screen& screen = session_.screen;
  // Without this change the comparison below would hold even if Restore did nothing.
  screen.Write(3, 8, "scribble", Attr(15, 0));
  screen.Restore(kWorkFrameSlot);
  EXPECT_EQ(screen, s);
}

}  // namespace
}  // namespace tly
