/*
 * Draws the frame and texts of the security table, fills in the stored rows and then hands control
 * to SecurityGrid, whose ending becomes the result. The drawing only reads the record, while the
 * grid changes it in place. The cell areas are painted after the box and before the values, as
 * each step writes over the one before.
 */
#include "editor/security_screen.h"

#include <string>

#include "editor/security_grid.h"
#include "editor/title_band.h"

namespace tly {

ScreenEnd SecurityScreen(EditorSession& session) {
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
  for (const SecurityColumn& c : kSecurityColumns) {
    screen.Fill({c.screen_column, SecurityScreenRow(1), c.screen_column + c.width - 1,
                 SecurityScreenRow(kSecurityRowCount)},
                ' ', cells);
  }
  for (int i = 0; i < kSecurityRowCount; ++i) {
    // Numbers without a description stay hidden here and show only when the grid enters their
    // cell.
    if (record.SecDescription[i].Empty()) continue;
    const int row = SecurityScreenRow(i + 1);
    // In the order of kSecurityColumns, so that one index picks both the text and its place.
    const std::string cell_texts[] = {
        std::to_string(record.SecLevel[i]), std::string(record.SecDescription[i].View()),
        std::to_string(record.SecTime[i]), std::to_string(record.SecDlKb[i])};
    for (std::size_t c = 0; c < kSecurityColumns.size(); ++c) {
      screen.Write(kSecurityColumns[c].screen_column, row, cell_texts[c], cells);
    }
  }
  return ScreenEnd::Of(SecurityGrid(session.kit, session.record));
}

}  // namespace tly
