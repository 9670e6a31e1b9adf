/*
 * Keeps a text screen in memory as one array of character and attribute cells, addressed by column
 * and row from 1. Put drops what lies off the screen and At returns a default cell there, so the
 * drawing calls need no clipping of their own. Windows save the cells they cover on a stack and so
 * must close in reverse order of opening, while Save and Restore keep whole images, cursor
 * included, in numbered slots.
 */
#include "model/screen.h"

#include <algorithm>

namespace tly {
namespace {

bool OnScreen(int column, int row) {
  return column >= 1 && column <= kScreenColumns && row >= 1 && row <= kScreenRows;
}

// Row by row from 0, so column 1 of row 2 is at kScreenColumns. The position must have passed
// OnScreen, as nothing is checked here.
int Index(int column, int row) { return (row - 1) * kScreenColumns + (column - 1); }

struct FrameChars {
  std::uint8_t top_left, top_right, bottom_left, bottom_right, horizontal, vertical;
};

FrameChars CharsFor(BoxLines lines) {
  switch (lines) {
    case BoxLines::kSingle:
      return {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};
    case BoxLines::kDouble:
      return {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA};
    case BoxLines::kDoubleHorizontalSingleVertical:
      return {0xD5, 0xB8, 0xD4, 0xBE, 0xCD, 0xB3};
    case BoxLines::kSingleHorizontalDoubleVertical:
      return {0xD6, 0xB7, 0xD3, 0xBD, 0xC4, 0xBA};
  }
  // Reached only by a value outside the enumeration, which then draws single lines.
  return {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};
}

}  // namespace

Screen::Screen() { Clear(); }

Cell Screen::At(int column, int row) const {
  if (!OnScreen(column, row)) return Cell{};
  return cells_[Index(column, row)];
}

void Screen::Put(int column, int row, Cell cell) {
  if (OnScreen(column, row)) cells_[Index(column, row)] = cell;
}

// The column moves on for clipped characters too, so a text that starts left of the screen shows
// its remainder in the right place.
void Screen::Write(int column, int row, std::string_view cp437, std::uint8_t attr) {
  for (char c : cp437) {
    Put(column++, row, Cell{static_cast<std::uint8_t>(c), attr});
  }
}

void Screen::WriteCentred(int row, std::string_view cp437, std::uint8_t attr) {
  // Ten characters start at column 35 and end at 44; an odd length is halved downwards, so five
  // run from 38 to 42.
  Write(40 - static_cast<int>(cp437.size()) / 2, row, cp437, attr);
}

void Screen::Fill(Rect area, std::uint8_t ch, std::uint8_t attr) {
  for (int row = area.top; row <= area.bottom; ++row) {
    for (int column = area.left; column <= area.right; ++column) {
      Put(column, row, Cell{ch, attr});
    }
  }
}

void Screen::Clear(std::uint8_t attr) {
  cells_.fill(Cell{' ', attr});
  cursor_column_ = 1;
  cursor_row_ = 1;
}

void Screen::Box(Rect area, BoxLines lines, std::uint8_t attr, bool filled) {
  const FrameChars f = CharsFor(lines);
  // A frame less than three cells wide or high has no interior to fill.
  if (filled && area.right - area.left >= 2 && area.bottom - area.top >= 2) {
    Fill({area.left + 1, area.top + 1, area.right - 1, area.bottom - 1}, ' ', attr);
  }
  for (int column = area.left + 1; column < area.right; ++column) {
    Put(column, area.top, Cell{f.horizontal, attr});
    Put(column, area.bottom, Cell{f.horizontal, attr});
  }
  for (int row = area.top + 1; row < area.bottom; ++row) {
    Put(area.left, row, Cell{f.vertical, attr});
    Put(area.right, row, Cell{f.vertical, attr});
  }
  Put(area.left, area.top, Cell{f.top_left, attr});
  Put(area.right, area.top, Cell{f.top_right, attr});
  Put(area.left, area.bottom, Cell{f.bottom_left, attr});
  Put(area.right, area.bottom, Cell{f.bottom_right, attr});
}

void Screen::OpenWindow(Rect area, BoxLines lines, std::uint8_t attr) {
  SavedArea saved{area, {}};
  for (int row = area.top; row <= area.bottom; ++row) {
    for (int column = area.left; column <= area.right; ++column) {
      // Positions off the screen are stored too, so that CloseWindow can walk the same area with
      // one running index.
      saved.cells.push_back(At(column, row));
    }
  }
  windows_.push_back(std::move(saved));
  Box(area, lines, attr, true);
}

// Puts back what the newest window covered, overwriting whatever was drawn in that area since.
// With no window open it does nothing.
void Screen::CloseWindow() {
  if (windows_.empty()) return;
  const SavedArea saved = std::move(windows_.back());
  windows_.pop_back();
  std::size_t i = 0;
  for (int row = saved.area.top; row <= saved.area.bottom; ++row) {
    for (int column = saved.area.left; column <= saved.area.right; ++column) {
      Put(column, row, saved.cells[i++]);
    }
  }
}

void Screen::Save(int slot) { slots_[slot] = Image{cells_, cursor_column_, cursor_row_}; }

// A slot never saved leaves the screen as it is. The image stays in its slot and can be restored
// again; the stack of open windows is not part of it.
void Screen::Restore(int slot) {
  auto it = slots_.find(slot);
  if (it == slots_.end()) return;
  cells_ = it->second.cells;
  cursor_column_ = it->second.cursor_column;
  cursor_row_ = it->second.cursor_row;
}

void Screen::Copy(Rect from, int column, int row) {
  // From an image of the whole screen, so that overlapping areas (a scroll) come out right;
  // a viewer scrolls the whole screen through here for every line.
  const auto source = cells_;
  for (int r = from.top; r <= from.bottom; ++r) {
    for (int c = from.left; c <= from.right; ++c) {
      const Cell cell = OnScreen(c, r) ? source[Index(c, r)] : Cell{};
      Put(column + (c - from.left), row + (r - from.top), cell);
    }
  }
}

void Screen::SetCursor(int column, int row) {
  cursor_column_ = std::clamp(column, 1, kScreenColumns);
  cursor_row_ = std::clamp(row, 1, kScreenRows);
}

void Screen::WriteAtCursor(std::string_view cp437, std::uint8_t attr) {
  for (char c : cp437) {
    // The wrap waits for the next character, so a text that just fills the bottom row does not
    // scroll the screen yet.
    if (cursor_column_ > kScreenColumns) NewLine();
    Put(cursor_column_++, cursor_row_, Cell{static_cast<std::uint8_t>(c), attr});
  }
}

void Screen::NewLine() {
  cursor_column_ = 1;
  if (cursor_row_ < kScreenRows) {
    ++cursor_row_;
    return;
  }
  // Scroll up one row; the new bottom row is blank in the attribute of the old bottom-left cell.
  std::copy(cells_.begin() + kScreenColumns, cells_.end(), cells_.begin());
  // The copy left the bottom row untouched, so its old attribute can still be read here, before
  // the fill.
  const std::uint8_t attr = cells_[Index(1, kScreenRows)].attr;
  std::fill(cells_.end() - kScreenColumns, cells_.end(), Cell{' ', attr});
}

std::string Screen::RowText(int row) const { return Text(1, row, kScreenColumns); }

std::string Screen::Text(int column, int row, int length) const {
  std::string out;
  for (int i = 0; i < length; ++i) out += static_cast<char>(At(column + i, row).ch);
  return out;
}

}  // namespace tly
