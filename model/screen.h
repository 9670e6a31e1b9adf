#pragma once
// The program's own 80 x 25 text screen: code page 437 bytes with colour attributes, kept in
// memory and shown by a Terminal. Everything the programs draw goes through here, so a test
// can look at any cell after a scripted run.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tly {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;

// Text attribute: background x 16 + foreground; bit 7 makes the foreground blink.
constexpr std::uint8_t Attr(int foreground, int background) {
  return static_cast<std::uint8_t>(background * 16 + foreground);
}

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

// The four line styles of a box frame.
enum class BoxLines {
  kSingle,                          // ┌┐└┘ ─ │
  kDouble,                          // ╔╗╚╝ ═ ║
  kDoubleHorizontalSingleVertical,  // ╒╕╘╛ ═ │
  kSingleHorizontalDoubleVertical,  // ╓╖╙╜ ─ ║
};

struct Rect {
  int left, top, right, bottom;  // 1-based, inclusive
};

class Screen {
 public:
  Screen();

  // Cells are addressed (column, row) from (1, 1). Positions off the screen are ignored on
  // writes; reads off the screen return a blank cell.
  Cell At(int column, int row) const;
  void Put(int column, int row, Cell cell);

  // Writes the text from (column, row) to the right, clipped at column 80 (no wrapping).
  void Write(int column, int row, std::string_view cp437, std::uint8_t attr);
  // Writes the text on the row starting at column 40 - length / 2.
  void WriteCentred(int row, std::string_view cp437, std::uint8_t attr);
  void Fill(Rect area, std::uint8_t ch, std::uint8_t attr);
  // Clears the whole screen to blanks in the attribute and puts the cursor at (1, 1).
  void Clear(std::uint8_t attr = 0x07);

  // A frame on the rectangle's outline; `filled` also clears its inside to blanks in `attr`.
  void Box(Rect area, BoxLines lines, std::uint8_t attr, bool filled);

  // A window: saves the area under the rectangle, draws a filled frame over it. CloseWindow
  // puts back what the most recently opened window covered.
  void OpenWindow(Rect area, BoxLines lines, std::uint8_t attr);
  void CloseWindow();
  int OpenWindows() const { return static_cast<int>(windows_.size()); }

  // Whole-screen images in numbered slots (cursor included).
  void Save(int slot);
  void Restore(int slot);  // a slot never saved leaves the screen as it is

  // Copies the rectangle so that its top left corner lands on (column, row).
  void Copy(Rect from, int column, int row);

  // The cursor, as a Terminal shows it.
  void SetCursor(int column, int row);
  int CursorColumn() const { return cursor_column_; }
  int CursorRow() const { return cursor_row_; }
  void SetCursorVisible(bool visible) { cursor_visible_ = visible; }
  bool CursorVisible() const { return cursor_visible_; }

  // Teletype output at the cursor, as a program's plain writes to the console appear: the text
  // goes right from the cursor, wrapping at column 80; NewLine moves to column 1 of the next row
  // and scrolls the screen up one row below row 25.
  void WriteAtCursor(std::string_view cp437, std::uint8_t attr);
  void NewLine();

  // The characters of a row (80 bytes) or of part of it, for tests and plain output.
  std::string RowText(int row) const;
  std::string Text(int column, int row, int length) const;

  bool operator==(const Screen& other) const { return cells_ == other.cells_; }

 private:
  struct Image {
    std::array<Cell, kScreenColumns * kScreenRows> cells;
    int cursor_column, cursor_row;
  };
  struct SavedArea {
    Rect area;
    std::vector<Cell> cells;
  };

  std::array<Cell, kScreenColumns * kScreenRows> cells_;
  int cursor_column_ = 1;
  int cursor_row_ = 1;
  bool cursor_visible_ = true;
  std::vector<SavedArea> windows_;
  std::map<int, Image> slots_;
};

}  // namespace tly
