#include "editor/security_screen.h"

#include <string>

#include "editor/security_grid.h"
#include "editor/title_band.h"

namespace tly {

void SecurityScreen(EditorSession& session) {
  Screen& screen = session.screen;
  const ConfigRecord& record = session.record;
  TitleBand(screen);
  screen.Box({1, 5, 80, 24}, BoxLines::kSingleHorizontalDoubleVertical, Attr(4, 0), true);
  WriteScreenTitle(screen, " Security Levels! ");
  screen.Write(3, 7, "Now you can enter up to 15 Security Levels with there Time and DL Kb Limits!",
               Attr(4, 0));
  screen.Write(18, 8, "SecLv Desciption                Time DLkb", Attr(12, 0));
  screen.Write(3, 6, "Press <ESC> to abort!", Attr(14, 0));
  screen.Write(56, 6, "Press <F10> when ready!", Attr(14, 0));
  const std::uint8_t cells = Attr(0, 7);
  screen.Fill({18, 9, 22, 23}, ' ', cells);
  screen.Fill({24, 9, 48, 23}, ' ', cells);
  screen.Fill({50, 9, 52, 23}, ' ', cells);
  screen.Fill({55, 9, 58, 23}, ' ', cells);
  for (int i = 0; i < kSecurityRowCount; ++i) {
    if (record.SecDescription[i].Empty()) continue;
    const int row = 9 + i;
    screen.Write(18, row, std::to_string(record.SecLevel[i]), cells);
    screen.Write(24, row, record.SecDescription[i].View(), cells);
    screen.Write(50, row, std::to_string(record.SecTime[i]), cells);
    screen.Write(55, row, std::to_string(record.SecDlKb[i]), cells);
  }
  SecurityGrid(session.kit, session.record);
}

}  // namespace tly
