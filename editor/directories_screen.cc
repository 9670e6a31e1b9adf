/*
 * Draws its texts over the saved work frame, then asks for three directories in turn. ESC in one
 * field leaves the screen at once, while directories accepted before it stay in the session's
 * record.
 */
#include "editor/directories_screen.h"

#include <string_view>
#include <utility>

#include "editor/directory_field.h"

namespace tly {

ScreenEnd DirectoriesScreen(EditorSession& session) {
  Screen& screen = session.screen;
  screen.Restore(kWorkFrameSlot);
  WriteScreenTitle(screen, " Directories ");
  screen.Write(3, 8, "Now you can enter directories which contain various RemoteAccess<tm> System",
               Attr(4, 0));
  screen.Write(3, 9, "Files. The defaults are from your RemoteAccess<tm> Config.Ra file.",
               Attr(4, 0));
  // Pointers, so that each field edits the record itself and not a copy.
  const std::pair<std::string_view, CountedString<30>*> directories[] = {
      {"BBS System Directory (contain .RA files)   : ", &session.record.SystemDir},
      {"Messagebase directory (contain .BBS files) : ", &session.record.MsgBaseDir},
      {"Directory contain ANS/ASC/AVT files        : ", &session.record.ScreenDir},
  };
  // The prompts stand on rows 11, 13 and 15.
  int row = 11;
  for (const auto& [prompt, directory] : directories) {
    if (DirectoryField(session.kit, session.files, row, prompt, *directory).Escaped()) {
      return ScreenEnd::Of(Ending::kEsc);
    }
    row += 2;
  }
  return {};
}

}  // namespace tly
