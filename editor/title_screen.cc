/*
 * Shows the opening lines for a timed pause, and builds the frame that other screens bring back
 * from its slot.
 */
#include "editor/title_screen.h"

#include "editor/title_band.h"
#include "ui/grow_box.h"

namespace tly {

void ShowTitleScreen(EditorSession& session) {
  Screen& screen = session.screen;
  screen.Clear();
  screen.Write(1, 1, kTitleLine1, Attr(4, 0));
  screen.Write(1, 2, kTitleLine2, Attr(4, 0));
  screen.Write(1, 3, kTitleLine3, Attr(4, 0));
  session.terminal.Present(screen);
  WaitThreeSeconds(session.clock, session.reading, session.terminal);
}

void DrawWorkFrame(EditorSession& session) {
  Screen& screen = session.screen;
  // Has to come first, since it clears the screen.
  TitleBand(screen);
  screen.Write(5, 22, kWorkFrameCredit, Attr(4, 0));
  // The last argument keeps the inside unfilled, so the credit already on row 22 survives.
  screen.Box({1, 21, 80, 23}, BoxLines::kDoubleHorizontalSingleVertical, Attr(14, 0), false);
  GrowBox(screen, session.terminal, session.clock, {1, 5, 80, 20},
          BoxLines::kSingleHorizontalDoubleVertical, Attr(4, 0));
  // Written after the box has grown, because the box fills its inside.
  screen.Write(3, 6, "Press <ESC> to Abort!", Attr(14, 0));
  screen.Save(kWorkFrameSlot);
}

}  // namespace tly
