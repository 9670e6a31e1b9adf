/*
 * Edits one line of text in place on the screen. EditLine works on a copy, redraws it before each
 * key is read and stores it in the caller's string only when an ending key comes, so ESC has
 * nothing to restore but the picture. The kit's pad character and ending keys are consulted during
 * the call, so they must be set before it.
 */
#include "editor/line_editor.h"

#include <algorithm>
#include <utility>

#include "model/ascii_case.h"

namespace tly {
namespace {

bool Takes(LineInput input, int k) {
  if (input == LineInput::kDigits) return k >= '0' && k <= '9';
  return k >= 32 && k <= 126;
}

char Stored(LineInput input, int k) {
  const char c = static_cast<char>(k);
  return input == LineInput::kUpperText ? AsciiUpper(c) : c;
}

}  // namespace

void DrawField(FieldKit& kit, int column, int row, int width, std::string_view text) {
  const std::string_view shown = text.substr(0, std::min<std::size_t>(text.size(), width));
  kit.screen.Write(column, row, shown, kFieldAttr);
  kit.screen.Fill({column + static_cast<int>(shown.size()), row, column + width - 1, row},
                  kit.state.PadChar, kFieldAttr);
}

namespace {

bool IsLinuxPath(std::string_view text) { return !text.empty() && text.front() == '/'; }

// The text in the case its kind of field keeps.
std::string InFieldCase(LineInput input, std::string text) {
  if (input == LineInput::kUpperText) return AsciiUpperCase(text);
  // The change is one way: deleting the "/" of "/srv" gives "SRV", and putting the "/" back does
  // not bring the small letters back.
  if (input == LineInput::kDirectory && !IsLinuxPath(text)) return AsciiUpperCase(text);
  return text;
}

}  // namespace

FieldEnd EditLine(FieldKit& kit, int column, int row, int width, std::string& text,
                  LineInput input) {
  // An Enter without any edit stores this copy too, so a text longer than the field comes back cut
  // to the width.
  std::string work = InFieldCase(input, text.substr(0, std::min<std::size_t>(text.size(), width)));
  // The cursor never leaves the field: it stands behind the text, or on the last position when
  // the field is full, where a character typed in overwrite replaces the last one.
  const std::size_t capacity = static_cast<std::size_t>(width);
  // The width must be at least 1: the subtraction is unsigned and would wrap at 0.
  const std::size_t last = capacity - 1;
  std::size_t cursor = std::min(work.size(), last);
  bool insert = false;
  for (;;) {
    // A directory's case follows its first character, which any key may have changed.
    work = InFieldCase(input, std::move(work));
    DrawField(kit, column, row, width, work);
    kit.screen.SetCursor(column + static_cast<int>(cursor), row);
    const int k = kit.ReadKey();
    // ESC is tested before the ending keys, so listing it in EndKeys would not make it keep the
    // text.
    if (k == key::kEsc) {
      DrawField(kit, column, row, width, text);
      return FieldEnd::ByKey(k);
    }
    if (kit.IsEndKey(k)) {
      text = work;
      return FieldEnd::ByKey(k);
    }
    switch (k) {
      case key::kLeft:
        if (cursor > 0) --cursor;
        break;
      case key::kRight:
        if (cursor < std::min(work.size(), last)) ++cursor;
        break;
      case key::kHome:
        cursor = 0;
        break;
      case key::kEnd:
        cursor = std::min(work.size(), last);
        break;
      case key::kBackspace:
        if (cursor > 0) work.erase(--cursor, 1);
        break;
      case key::kDelete:
        if (cursor < work.size()) work.erase(cursor, 1);
        break;
      case key::kInsert:
        insert = !insert;
        break;
      case key::kAltD:
        work.clear();
        cursor = 0;
        break;
      default:
        if (!Takes(input, k)) {
          kit.Beep();
        } else if (!insert && cursor < work.size()) {
          work[cursor] = Stored(input, k);
          cursor = std::min(cursor + 1, last);
        } else if (work.size() < capacity) {
          // Overwrite mode comes here too when the cursor stands behind the text: typing "c" after
          // "ab" in a width of 3 gives "abc", with the cursor held at index 2.
          work.insert(cursor, 1, Stored(input, k));
          cursor = std::min(cursor + 1, last);
        } else {
          kit.Beep();
        }
    }
  }
}

}  // namespace tly
