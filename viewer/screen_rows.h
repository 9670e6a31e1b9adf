#pragma once
// The decoder's 80 x 25 screen as rows reached through a table of row slots: scrolling the
// screen or a band of whole rows moves the table's entries, not the cells, so a picture that
// scrolls a million times costs a million small moves.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "model/screen.h"

namespace tly {

using CellRow = std::array<Cell, kScreenColumns>;

class ScreenRows {
 public:
  ScreenRows();

  // Rows are numbered 1 to 25 as on the screen.
  const CellRow& Row(int row) const {
    Materialize(slot_[row - 1]);
    return rows_[slot_[row - 1]];
  }
  CellRow& Row(int row) {
    MarkWritten(row);
    Materialize(slot_[row - 1]);
    return rows_[slot_[row - 1]];
  }
  // Whether a row may show something: false only for a row of blanks on black (a row cleared
  // to a background colour shows that colour). Rows are checked cell by cell only when this
  // says true.
  bool MayShow(int row) const { return may_show_[slot_[row - 1]]; }
  void MarkWritten(int row) { may_show_[slot_[row - 1]] = true; }
  // The one cell that every cell of the row is, when the row was filled whole with it (a
  // blank row, a row of one character) and nothing has been written on it since; its cells
  // are set only when they are looked at, so a picture that scrolls such rows costs no cells.
  std::optional<Cell> Uniform(int row) const {
    const int slot = slot_[row - 1];
    if (!unfilled_[slot]) return std::nullopt;
    return blank_[slot];
  }

  // Cells off the screen are left alone.
  void Put(int column, int row, Cell cell);
  void Fill(Rect area, Cell cell);
  // Copies the rectangle so that its top left corner lands on (column, row); overlapping
  // areas come out right.
  void Copy(Rect from, int column, int row);
  // The rows from top to bottom move up (n > 0) or down (n < 0) by n; the rows that come in
  // are filled with `blank`.
  void ScrollRows(int top, int bottom, int n, Cell blank);

  void CopyTo(Screen& screen) const;
  Screen ToScreen() const;

  // Sets n cells from `to` on, many times faster than setting the two-byte cells one by one.
  static void FillCells(Cell* to, int n, Cell cell);
  // The characters in the attribute from (column, row) on, as far as the row goes.
  void PutChars(int column, int row, std::string_view chars, std::uint8_t attr);

 private:
  // The whole row of the entry becomes `blank`, its cells set when first looked at.
  void Clear(int slot, Cell blank);
  void Materialize(int slot) const {
    if (!unfilled_[slot]) return;
    FillCells(rows_[slot].data(), kScreenColumns, blank_[slot]);
    unfilled_[slot] = false;
  }

  mutable std::array<CellRow, kScreenRows> rows_;
  std::array<std::uint8_t, kScreenRows> slot_;        // screen row - 1 -> entry of rows_
  std::array<bool, kScreenRows> may_show_{};          // by entry of rows_
  mutable std::array<bool, kScreenRows> unfilled_{};  // by entry: its cells are all blank_
  std::array<Cell, kScreenRows> blank_{};
};

}  // namespace tly
