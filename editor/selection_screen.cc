/*
 * Goes through kScreens in order and asks whether each statistic screen is wanted, then for its
 * Top X count and header. Answers go straight into the session's record. Esc in any field ends the
 * whole screen, and this function does not take back the answers given before it. The work frame
 * must already be in kWorkFrameSlot.
 */
#include "editor/selection_screen.h"

#include "editor/choice_field.h"
#include "editor/number_field.h"
#include "editor/text_field.h"

namespace tly {
ScreenEnd SelectionScreen(EditorSession& session) {
  Screen& screen = session.screen;
  FieldKit& kit = session.kit;
  ConfigRecord& record = session.record;
  screen.Restore(kWorkFrameSlot);
  WriteScreenTitle(screen, " Statistic Screen Selection ");
  screen.Write(3, 8, "Now you can select which statistics the RemoteAccess<tm> Tallyboard",
               Attr(4, 0));
  screen.Write(3, 9, "should be processed with this TLY Configuration File.", Attr(4, 0));
  // Saved before the first question, so restoring this slot later wipes the lines of the previous
  // one.
  screen.Save(kSelectionSlot);

  bool first = true;
  for (const ScreenInfo& info : kScreens) {
    if (!first) screen.Restore(kSelectionSlot);
    first = false;
    std::uint8_t& selected = record.Selected[info.selected_index];
    if (AskYesNo(kit, 3, 12, info.question, selected).Escaped()) {
      return ScreenEnd::Of(Ending::kEsc);
    }
    if (selected == 0) continue;
    int header_row = 13;
    // A negative index marks a screen without a count, whose header prompt then takes row 13.
    if (info.top_count_index >= 0) {
      if (ByteField(kit, 3, 13, 2, "\xFE  How many items (Top X)         : ",
                    record.TopCount[info.top_count_index], 1, 50)
              .Escaped()) {
        return ScreenEnd::Of(Ending::kEsc);
      }
      header_row = 14;
    }
    // An empty header is not accepted: the field opens again until it holds text or Esc ends it.
    do {
      if (TextField(kit, 3, header_row, 27,
                    "\xFE  Enter the header of the screen : ", record.Header[info.selected_index])
              .Escaped()) {
        return ScreenEnd::Of(Ending::kEsc);
      }
    } while (record.Header[info.selected_index].Empty());
  }
  return {};
}

}  // namespace tly
