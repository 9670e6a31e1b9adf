#include "viewer/transcript.h"

#include <algorithm>

#include "viewer/screen_decoder.h"

namespace tly {

CellRow RowOf(const Screen& screen, int row) {
  CellRow cells;
  for (int column = 1; column <= kScreenColumns; ++column) {
    cells[column - 1] = screen.At(column, row);
  }
  return cells;
}

bool RowShowsSomething(const CellRow& row) {
  return std::any_of(row.begin(), row.end(),
                     [](const Cell& cell) { return cell.ch != ' ' || (cell.attr & 0x70) != 0; });
}

std::vector<CellRow> ShownRows(const Screen& screen) {
  std::vector<CellRow> rows;
  for (int row = 1; row <= kScreenRows; ++row) rows.push_back(RowOf(screen, row));
  while (!rows.empty() && !RowShowsSomething(rows.back())) rows.pop_back();
  return rows;
}

std::vector<CellRow> TranscriptRows(std::string_view bytes, PauseLines pause_lines) {
  std::vector<CellRow> out;
  const auto add_screen = [&out](const Screen& screen) {
    for (const CellRow& row : ShownRows(screen)) out.push_back(row);
  };
  DecoderHooks hooks;
  hooks.before_clear = add_screen;
  hooks.scrolled_off = [&out](const Screen& screen) { out.push_back(RowOf(screen, 1)); };
  Screen screen;
  const ScreenDecoder* paused = nullptr;
  if (pause_lines == PauseLines::kLeftOut) {
    // The prompt's row is blanked where it stands: what follows keeps its place, and a prompt
    // at the end leaves no empty rows behind.
    hooks.pause = [&screen, &paused](const Screen&) {
      const int row = paused->Row();
      screen.Fill({1, row, kScreenColumns, row}, ' ', 0x07);
    };
  }
  ScreenDecoder decoder(screen, hooks);
  paused = &decoder;
  decoder.Feed(bytes);
  decoder.Finish();
  add_screen(screen);
  return out;
}

}  // namespace tly
