#include "editor/various_screen.h"

#include "editor/cancel_check.h"
#include "editor/choice_field.h"
#include "editor/config_file.h"
#include "editor/text_field.h"

namespace tly {

FileFault VariousScreen(EditorSession& session) {
  Screen& screen = session.screen;
  FieldKit& kit = session.kit;
  ConfigRecord& record = session.record;
  WriteScreenTitle(screen, " Various ");
  screen.Write(3, 8, "With RemoteAccess<tm> Tallyboard you can use diferent Configuration",
               Attr(3, 0));
  screen.Write(3, 9, "Files. Now you can enter the name of the Configuration File you want to",
               Attr(3, 0));
  screen.Write(3, 10, "create or edit.", Attr(3, 0));

  do {
    UpperTextField(kit, 3, 12, 30,
                   "Enter the name of the Configuration File   : ", session.file_name);
    CancelCheck(kit);
    if (!session.file_name.Empty() && session.files.Exists(session.file_name.View())) {
      if (FileFault fault = LoadConfigFile(session)) return fault;
    }
  } while (session.file_name.Empty());

  do {
    TextField(kit, 3, 14, 30, "Please enter the name of your BBS          : ", record.BbsName);
    CancelCheck(kit);
  } while (record.BbsName.Empty());

  AskYesNo(kit, 3, 16, "Do you want TLY to create ASC files ?      : ", record.MakeAsc);
  CancelCheck(kit);
  AskYesNo(kit, 3, 17, "Do you want TLY to create ANS files ?      : ", record.MakeAns);
  CancelCheck(kit);
  AskYesNo(kit, 3, 18, "Do you want TLY to create AVT files ?      : ", record.MakeAvt);
  CancelCheck(kit);
  return {};
}

}  // namespace tly
