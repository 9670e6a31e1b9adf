// The AVATAR/0+ side of the screen decoder: ^V commands and their argument bytes.

#include <algorithm>

#include "viewer/screen_decoder.h"

namespace tly {
namespace {

std::uint8_t Byte(std::string_view s, std::size_t i) { return static_cast<std::uint8_t>(s[i]); }

// Bytes of the command, ^V and the command byte included; 0 for the repeat pattern, whose
// length is in the command.
std::size_t CommandSize(std::uint8_t command) {
  switch (command) {
    case 0x01:  // attribute
      return 3;
    case 0x08:  // row, column
      return 4;
    case 0x0a:  // scroll area up: lines, top, left, bottom, right
    case 0x0b:  // scroll area down
      return 7;
    case 0x0c:  // clear area: attribute, lines, columns
      return 5;
    case 0x0d:  // fill area: attribute, character, lines, columns
      return 6;
    case 0x19:
      return 0;
    default:  // blink, cursor moves, clear to end of line, insert mode, delete character
      return 2;
  }
}

}  // namespace

std::size_t ScreenDecoder::Avatar(std::string_view b) {
  if (b.size() < 2) return 0;
  const std::uint8_t command = Byte(b, 1);
  if (command == 0x19) {  // repeat pattern: length, pattern, count
    if (b.size() < 3) return 0;
    const std::size_t length = Byte(b, 2);
    if (b.size() < 4 + length) return 0;
    // A repeat inside a pattern (this one or the ^Y of one character) would multiply the work
    // again, up to 255 times at every level of nesting: a few hundred bytes would keep the
    // viewer busy for ever. It takes its bytes and shows nothing, so that one command puts out
    // at most 255 x 255 characters.
    if (in_pattern_) return 4 + length;
    const std::string_view pattern = b.substr(3, length);
    in_pattern_ = true;
    for (int n = 0; n < Byte(b, 3 + length); ++n) Run(pattern);
    in_pattern_ = false;
    return 4 + length;
  }
  const std::size_t size = CommandSize(command);
  if (b.size() < size) return 0;
  // Every command but the repeats ends insert mode.
  insert_ = false;
  const auto area = [this](int lines, int columns) {
    return Rect{column_, row_, std::min(kScreenColumns, column_ + columns - 1),
                std::min(kScreenRows, row_ + lines - 1)};
  };
  switch (command) {
    case 0x01:  // the blink bit comes only from ^V^B
      SetAttribute(Byte(b, 2) & 0x7f);
      break;
    case 0x02:
      attr_ |= 0x80;
      break;
    case 0x03:
      MoveTo(column_, row_ - 1);
      break;
    case 0x04:
      MoveTo(column_, row_ + 1);
      break;
    case 0x05:
      MoveTo(column_ - 1, row_);
      break;
    case 0x06:
      MoveTo(column_ + 1, row_);
      break;
    case 0x07:  // clear to the end of the line
      screen_.Fill({column_, row_, kScreenColumns, row_}, ' ', BlankAttribute());
      break;
    case 0x08:
      MoveTo(Byte(b, 3), Byte(b, 2));
      break;
    case 0x09:
      insert_ = true;
      break;
    case 0x0a:
    case 0x0b: {
      const int lines = Byte(b, 2);
      const Rect scrolled{std::max<int>(1, Byte(b, 4)), std::max<int>(1, Byte(b, 3)),
                          std::min<int>(kScreenColumns, Byte(b, 6)),
                          std::min<int>(kScreenRows, Byte(b, 5))};
      ScrollArea(scrolled, command == 0x0a ? lines : -lines);
      break;
    }
    case 0x0c:  // clear an area from the cursor and take its attribute
      SetAttribute(Byte(b, 2) & 0x7f);
      if (Byte(b, 3) > 0 && Byte(b, 4) > 0) {
        screen_.Fill(area(Byte(b, 3), Byte(b, 4)), ' ', Byte(b, 2) & 0x7f);
      }
      break;
    case 0x0d:  // fill an area from the cursor with a character
      SetAttribute(Byte(b, 2) & 0x7f);
      if (Byte(b, 4) > 0 && Byte(b, 5) > 0) {
        screen_.Fill(area(Byte(b, 4), Byte(b, 5)), Byte(b, 3), Byte(b, 2) & 0x7f);
      }
      break;
    case 0x0e:  // delete the character under the cursor
      ShiftRow(-1);
      break;
    default:  // an unknown command: nothing to show
      break;
  }
  return size;
}

}  // namespace tly
