/*
 * Asks for the configuration file's name, the BBS name and three yes/no answers, in that order.
 * The name comes first because loading an existing file sets the values that the later prompts
 * offer. ESC at any prompt ends the screen at once. The work frame is not restored here, so it
 * must already be on the session's screen.
 */
#include "editor/various_screen.h"

#include <cstdint>
#include <string_view>
#include <utility>

#include "editor/choice_field.h"
#include "editor/config_file.h"
#include "editor/text_field.h"

namespace tly {

ScreenEnd VariousScreen(EditorSession& session) {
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
    if (UpperTextField(kit, 3, 12, 30,
                       "Enter the name of the Configuration File   : ", session.file_name)
            .Escaped()) {
      return ScreenEnd::Of(Ending::kEsc);
    }
    // An empty name skips the lookup and is asked for again. A name without a file leaves the
    // record as it is.
    if (!session.file_name.Empty() && session.files.Exists(session.file_name.View())) {
      if (FileFault fault = LoadConfigFile(session)) return {false, fault};
    }
  } while (session.file_name.Empty());

  do {
    if (TextField(kit, 3, 14, 30, "Please enter the name of your BBS          : ", record.BbsName)
            .Escaped()) {
      return ScreenEnd::Of(Ending::kEsc);
    }
  } while (record.BbsName.Empty());

  // The pointers lead into the record itself, so the loop works on its flags and not on copies.
  const std::pair<std::string_view, std::uint8_t*> encodings[] = {
      {"Do you want TLY to create ASC files ?      : ", &record.MakeAsc},
      {"Do you want TLY to create ANS files ?      : ", &record.MakeAns},
      {"Do you want TLY to create AVT files ?      : ", &record.MakeAvt},
  };
  int row = 16;
  for (const auto& [prompt, flag] : encodings) {
    // The row advances with each question: ASC on 16, ANS on 17, AVT on 18.
    if (AskYesNo(kit, 3, row++, prompt, *flag).Escaped()) return ScreenEnd::Of(Ending::kEsc);
  }
  return {};
}

}  // namespace tly
