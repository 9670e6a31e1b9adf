#pragma once
// Everything a caller saw of a screen file, row by row with colours: what the plain text and
// the web page are both made of.

#include <array>
#include <string_view>
#include <vector>

#include "model/screen.h"

namespace tly {

using CellRow = std::array<Cell, kScreenColumns>;

// The row of the screen.
CellRow RowOf(const Screen& screen, int row);

// Whether the row shows anything: a character other than a blank, or a coloured background.
bool RowShowsSomething(const CellRow& row);

// The rows of the screen without the rows at its end that show nothing.
std::vector<CellRow> ShownRows(const Screen& screen);

// What becomes of the row that the cursor is on when the board pauses: a caller's terminal
// shows it (the pause prompt); a web page, which has nothing to wait for, leaves it out.
enum class PauseLines { kShown, kLeftOut };

// In order: the rows that scrolled off the top, each screen just before it was cleared, and
// the screen at the end, each screen without its rows that show nothing at its end. Pauses do
// not wait.
std::vector<CellRow> TranscriptRows(std::string_view bytes,
                                    PauseLines pause_lines = PauseLines::kShown);

}  // namespace tly
