/*
 * Keeps a table, slot_, from screen rows to entries of rows_, so that scrolling permutes one-byte
 * entries while the cells stay where they are. Clearing an entry only records its blank cell;
 * Materialize writes the real cells later, when either form of Row() hands out a reference.
 * Partial writes therefore go through Row(), whole-row fills and scrolls through Clear. The table
 * has to stay a permutation of the entries, or two screen rows would share cells.
 */
#include "viewer/screen_rows.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace tly {
namespace {

// Only background bits 4 to 6 count, because a space has no foreground to show: 0x07 shows
// nothing, 0x17 shows its blue.
bool ShowsNothing(Cell blank) { return blank.ch == ' ' && (blank.attr & 0x70) == 0; }

}  // namespace

void ScreenRows::FillCells(Cell* to, int n, Cell cell) {
  // Sixteen cells at a time, copied from sixteen of the cell's two bytes.
  constexpr int kAtOnce = 16;
  std::uint8_t block[2 * kAtOnce];
  // The memcpy below relies on Cell being exactly two bytes, ch before attr.
  for (int i = 0; i < kAtOnce; ++i) block[2 * i] = cell.ch, block[2 * i + 1] = cell.attr;
  int i = 0;
  for (; i + kAtOnce <= n; i += kAtOnce) std::memcpy(to + i, block, sizeof block);
  for (; i < n; ++i) to[i] = cell;
}

ScreenRows::ScreenRows() {
  for (int i = 0; i < kScreenRows; ++i) {
    slot_[i] = static_cast<std::uint8_t>(i);
    Clear(i, Cell{});
  }
}

// Takes an entry of rows_, not a screen row. The old cells stay in memory until Materialize
// overwrites them.
void ScreenRows::Clear(int slot, Cell blank) {
  unfilled_[slot] = true;
  blank_[slot] = blank;
  may_show_[slot] = !ShowsNothing(blank);
}

// Unlike Put, this expects a position on the screen. From column 78 at most three characters are
// written.
void ScreenRows::PutChars(int column, int row, std::string_view chars, std::uint8_t attr) {
  CellRow& cells = Row(row);
  const std::size_t n =
      std::min(chars.size(), static_cast<std::size_t>(kScreenColumns - column + 1));
  for (std::size_t i = 0; i < n; ++i) {
    cells[column - 1 + i] = Cell{static_cast<std::uint8_t>(chars[i]), attr};
  }
}

void ScreenRows::Put(int column, int row, Cell cell) {
  if (column < 1 || column > kScreenColumns || row < 1 || row > kScreenRows) return;
  Row(row)[column - 1] = cell;
}

void ScreenRows::Fill(Rect area, Cell cell) {
  const int left = std::max(area.left, 1), right = std::min(area.right, kScreenColumns);
  const int top = std::max(area.top, 1), bottom = std::min(area.bottom, kScreenRows);
  if (left > right) return;
  for (int row = top; row <= bottom; ++row) {
    if (left == 1 && right == kScreenColumns) {
      // A full-width fill keeps the row uniform and touches no cells.
      Clear(slot_[row - 1], cell);
    } else {
      FillCells(Row(row).data() + left - 1, right - left + 1, cell);
    }
  }
}

void ScreenRows::Copy(Rect from, int column, int row) {
  // The part of the source that is on the screen and lands on the screen.
  int left = std::max(from.left, 1), right = std::min(from.right, kScreenColumns);
  int top = std::max(from.top, 1), bottom = std::min(from.bottom, kScreenRows);
  const int dx = column - from.left, dy = row - from.top;
  // Clips again by where the cells land: with from.left 1 and column -1, dx is -2, so copying
  // starts at source column 3, which lands on column 1.
  left = std::max(left, 1 - dx), right = std::min(right, kScreenColumns - dx);
  top = std::max(top, 1 - dy), bottom = std::min(bottom, kScreenRows - dy);
  if (left > right || top > bottom) return;
  const std::size_t bytes = static_cast<std::size_t>(right - left + 1) * sizeof(Cell);
  const auto copy_row = [&](int r) {
    // memmove: a row copied onto itself shifted sideways overlaps.
    const CellRow& source = std::as_const(*this).Row(r);
    std::memmove(&Row(r + dy)[left - 1 + dx], &source[left - 1], bytes);
  };
  // Moving down starts at the bottom so that no source row is overwritten before it is read: for
  // rows 1 to 3 going to 2 to 4, row 3 moves first.
  if (dy > 0) {
    for (int r = bottom; r >= top; --r) copy_row(r);
  } else {
    for (int r = top; r <= bottom; ++r) copy_row(r);
  }
}

void ScreenRows::ScrollRows(int top, int bottom, int n, Cell blank) {
  top = std::max(top, 1), bottom = std::min(bottom, kScreenRows);
  const int height = bottom - top + 1;
  if (n == 0 || height <= 0) return;
  const int moved = std::min(n > 0 ? n : -n, height);
  const auto first = slot_.begin() + top - 1, last = slot_.begin() + bottom;
  if (n == 1 && top == 1 && bottom == kScreenRows) {
    // A line feed on the last row: the one move that a tall picture makes for every row.
    const std::uint8_t leaving = slot_[0];
    std::memmove(slot_.data(), slot_.data() + 1, kScreenRows - 1);
    slot_[kScreenRows - 1] = leaving;
    Clear(leaving, blank);
  } else if (n > 0) {
    // Entries pushed off the top come round to the bottom and are cleared there. For rows 5 to 10
    // and n of 2, rows 7 to 10 become 5 to 8, and 9 and 10 turn blank.
    std::rotate(first, first + moved, last);
    for (int r = bottom - moved + 1; r <= bottom; ++r) Clear(slot_[r - 1], blank);
  } else {
    std::rotate(first, last - moved, last);
    for (int r = top; r < top + moved; ++r) Clear(slot_[r - 1], blank);
  }
}

void ScreenRows::CopyTo(Screen& screen) const {
  for (int row = 1; row <= kScreenRows; ++row) {
    const CellRow& cells = Row(row);
    for (int column = 1; column <= kScreenColumns; ++column) {
      screen.Put(column, row, cells[column - 1]);
    }
  }
}

Screen ScreenRows::ToScreen() const {
  Screen screen;
  CopyTo(screen);
  return screen;
}

}  // namespace tly
