/*
 * Lays the entry page over the restored work frame, shows the names the record already holds, and
 * then leaves the keys to NameList, whose ending becomes the screen's result.
 */
#include "editor/unwanted_users_screen.h"

#include "editor/name_list.h"

namespace tly {

ScreenEnd UnwantedUsersScreen(EditorSession& session) {
  Screen& screen = session.screen;
  screen.Restore(kWorkFrameSlot);
  screen.Write(56, 6, "Press <F10> when ready!", Attr(14, 0));
  WriteScreenTitle(screen, " Unwanted Users! ");
  screen.Write(3, 8, "Now you can enter up to 10 names of users which should not be processed.",
               Attr(4, 0));
  for (int row = 10; row <= 19; ++row) screen.Write(3, row, "Username : ", Attr(11, 0));
  // Blanks 36 columns on each row; done after the names it would wipe them out.
  screen.Fill({14, 10, 49, 19}, ' ', Attr(0, 7));
  for (int i = 0; i < kUnwantedUserCount; ++i) {
    screen.Write(14, 10 + i, session.record.UnwantedUsers[i].View(), Attr(0, 7));
  }
  return ScreenEnd::Of(NameList(session.kit, session.record.UnwantedUsers));
}

}  // namespace tly
