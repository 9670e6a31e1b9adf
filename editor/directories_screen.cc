#include "editor/directories_screen.h"

#include "editor/directory_field.h"

namespace tly {

void DirectoriesScreen(EditorSession& session) {
  Screen& screen = session.screen;
  screen.Restore(kWorkFrameSlot);
  WriteScreenTitle(screen, " Directories ");
  screen.Write(3, 8, "Now you can enter directories which contain various RemoteAccess<tm> System",
               Attr(4, 0));
  screen.Write(3, 9, "Files. The defaults are from your RemoteAccess<tm> Config.Ra file.",
               Attr(4, 0));
  DirectoryField(session.kit, session.files, 11,
                 "BBS System Directory (contain .RA files)   : ", session.record.SystemDir);
  DirectoryField(session.kit, session.files, 13,
                 "Messagebase directory (contain .BBS files) : ", session.record.MsgBaseDir);
  DirectoryField(session.kit, session.files, 15,
                 "Directory contain ANS/ASC/AVT files        : ", session.record.ScreenDir);
}

}  // namespace tly
