// The AVATAR/0+ side of the screen decoder: ^V commands and their argument bytes.

#include <algorithm>

#include "viewer/character_run.h"
#include "viewer/screen_decoder.h"

namespace tly {
namespace {

// Cells of work a repeat may do for each byte of its command.
constexpr std::uint64_t kRepeatWork = 64;
// What any repeat may do: a two-character pattern 255 times, six rows scrolled on the way.
constexpr std::uint64_t kLeastRepeatWork = 1000;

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
    // viewer busy for ever. It takes its bytes and shows nothing.
    if (in_pattern_) return 4 + length;
    RepeatPattern(b.substr(3, length), Byte(b, 3 + length), 4 + length);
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
      rendition_.attr |= 0x80;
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
      Fill({column_, row_, kScreenColumns, row_}, ' ', BlankAttribute());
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
        Fill(area(Byte(b, 3), Byte(b, 4)), ' ', Byte(b, 2) & 0x7f);
      }
      break;
    case 0x0d:  // fill an area from the cursor with a character
      SetAttribute(Byte(b, 2) & 0x7f);
      if (Byte(b, 4) > 0 && Byte(b, 5) > 0) {
        Fill(area(Byte(b, 4), Byte(b, 5)), Byte(b, 3), Byte(b, 2) & 0x7f);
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

void ScreenDecoder::RepeatPattern(std::string_view pattern, int count, std::size_t command_size) {
  // A repeat does at most kRepeatWork cells' worth of work for each byte of the command
  // (characters put out, cells cleared or moved, commands interpreted), or kLeastRepeatWork
  // when that is more: the repetition that reaches the bound is the last. Rows of a pattern
  // repeated down the screen are far within it; 1 MB of repeats of long patterns, which a
  // terminal would take minutes over, is shown at the speed of any other file.
  const std::uint64_t bound = std::max(kRepeatWork * command_size, kLeastRepeatWork);
  const std::uint64_t start = work_;
  // A pattern of characters only, the usual kind, is put out as they are.
  const bool characters = CharacterRun(pattern) == pattern.size();
  in_pattern_ = true;
  for (int n = 0; n < count && !ended_ && work_ - start < bound; ++n) {
    if (characters) {
      Print(pattern);
    } else {
      Run(pattern);
    }
  }
  in_pattern_ = false;
}

}  // namespace tly
