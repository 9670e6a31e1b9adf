// The ANSI side of the screen decoder: the escape sequences that BBS screens use, as a PC's
// ANSI driver shows them. Anything else is taken off the input and shown as nothing.

#include <algorithm>
#include <array>
#include <vector>

#include "viewer/screen_decoder.h"

namespace tly {
namespace {

constexpr std::uint8_t kMusicEnd = 0x0e;  // ^N closes a piece of ANSI music

// ANSI colour order (red = 1, blue = 4) onto the PC order (blue = 1, red = 4).
constexpr std::array<std::uint8_t, 8> kPcColour = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr int kDefault = -1;  // a parameter left out
constexpr int kInvalid = -2;  // a parameter that is not a number

std::uint8_t Byte(std::string_view s, std::size_t i) { return static_cast<std::uint8_t>(s[i]); }

// The numbers of a parameter string.
std::vector<int> Numbers(std::string_view parameters) {
  std::vector<int> numbers;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = std::min(parameters.find(';', start), parameters.size());
    int value = end == start ? kDefault : 0;
    for (std::size_t i = start; i < end && value != kInvalid; ++i) {
      const char c = parameters[i];
      value = c < '0' || c > '9' ? kInvalid : std::min(value * 10 + (c - '0'), 9999);
    }
    numbers.push_back(value);
    if (end == parameters.size()) return numbers;
    start = end + 1;
  }
}

// The i-th number, or `fallback` where it is left out.
int Number(const std::vector<int>& numbers, std::size_t i, int fallback) {
  if (i >= numbers.size() || numbers[i] < 0) return fallback;
  return numbers[i];
}
// A count of moves or cells: left out or 0 is 1.
int Count(const std::vector<int>& numbers, std::size_t i) {
  return std::max(1, Number(numbers, i, 1));
}

}  // namespace

std::size_t ScreenDecoder::Escape(std::string_view b) {
  if (b.size() < 2) return 0;
  if (b[1] != '[') {
    switch (b[1]) {
      case '7':
        saved_column_ = column_;
        saved_row_ = row_;
        return 2;
      case '8':
        MoveTo(saved_column_, saved_row_);
        return 2;
      case 'D':
        LineFeed();
        return 2;
      case 'E':
        MoveTo(1, row_);
        LineFeed();
        return 2;
      case 'M':
        ReverseLineFeed();
        return 2;
      default: {
        // Other escapes (intermediate bytes, one final byte) are skipped; a lone ESC is
        // dropped.
        std::size_t i = 1;
        while (i < b.size() && Byte(b, i) >= 0x20 && Byte(b, i) <= 0x2f) ++i;
        if (i == b.size()) return 0;
        return Byte(b, i) >= 0x30 && Byte(b, i) <= 0x7e ? i + 1 : i;
      }
    }
  }
  // Control sequence: parameter bytes, intermediate bytes, one final byte.
  std::size_t i = 2;
  while (i < b.size() && Byte(b, i) >= 0x30 && Byte(b, i) <= 0x3f) ++i;
  const std::size_t parameters_end = i;
  while (i < b.size() && Byte(b, i) >= 0x20 && Byte(b, i) <= 0x2f) ++i;
  if (i == b.size()) return 0;
  const std::uint8_t final_byte = Byte(b, i);
  if (final_byte < 0x40 || final_byte > 0x7e) return i;  // broken off: drop what came so far
  const std::string_view parameters = b.substr(2, parameters_end - 2);
  if ((final_byte == 'M' || final_byte == 'N') && i == 2) {
    // ANSI music: notes in plain characters up to ^N, played, not shown. Anything else
    // before a ^N makes ESC[M the deletion of a line after all.
    for (std::size_t j = 3; j < b.size(); ++j) {
      if (Byte(b, j) == kMusicEnd) return j + 1;
      if (Byte(b, j) < 0x20 || Byte(b, j) > 0x7e) break;
      if (j + 1 == b.size()) return 0;
    }
    if (b.size() == 3) return 0;
  }
  const bool private_sequence = !parameters.empty() && Byte(parameters, 0) >= 0x3c;
  if (parameters_end == i && !private_sequence)
    ControlSequence(static_cast<char>(final_byte), parameters);
  return i + 1;
}

void ScreenDecoder::ControlSequence(char final_byte, std::string_view parameters) {
  if (final_byte == 'm') {
    Sgr(parameters);
    return;
  }
  const std::vector<int> n = Numbers(parameters);
  switch (final_byte) {
    case 'A':  // cursor up
      MoveTo(column_, row_ - Count(n, 0));
      break;
    case 'B':  // cursor down
    case 'e':
      MoveTo(column_, row_ + Count(n, 0));
      break;
    case 'C':  // cursor forward
    case 'a':
      MoveTo(column_ + Count(n, 0), row_);
      break;
    case 'D':  // cursor back
      MoveTo(column_ - Count(n, 0), row_);
      break;
    case 'E':  // next line
      MoveTo(1, row_ + Count(n, 0));
      break;
    case 'F':  // previous line
      MoveTo(1, row_ - Count(n, 0));
      break;
    case 'G':  // column
    case '`':
      MoveTo(Count(n, 0), row_);
      break;
    case 'd':  // row
      MoveTo(column_, Count(n, 0));
      break;
    case 'H':  // row; column
    case 'f':
      MoveTo(Count(n, 1), Count(n, 0));
      break;
    case 'J':  // erase in display
      switch (Number(n, 0, 0)) {
        case 0:
          screen_.Fill({column_, row_, kScreenColumns, row_}, ' ', BlankAttribute());
          screen_.Fill({1, row_ + 1, kScreenColumns, kScreenRows}, ' ', BlankAttribute());
          break;
        case 1:
          screen_.Fill({1, 1, kScreenColumns, row_ - 1}, ' ', BlankAttribute());
          screen_.Fill({1, row_, column_, row_}, ' ', BlankAttribute());
          break;
        case 2:  // the PC's ANSI driver also puts the cursor home, and BBS screens count on it
          ClearScreen();
          break;
        default:
          break;
      }
      break;
    case 'K':  // erase in line
      switch (Number(n, 0, 0)) {
        case 0:
          screen_.Fill({column_, row_, kScreenColumns, row_}, ' ', BlankAttribute());
          break;
        case 1:
          screen_.Fill({1, row_, column_, row_}, ' ', BlankAttribute());
          break;
        case 2:
          screen_.Fill({1, row_, kScreenColumns, row_}, ' ', BlankAttribute());
          break;
        default:
          break;
      }
      break;
    case '@':  // insert characters
      ShiftRow(Count(n, 0));
      break;
    case 'P':  // delete characters
      ShiftRow(-Count(n, 0));
      break;
    case 'X':  // erase characters
      screen_.Fill({column_, row_, std::min(kScreenColumns, column_ + Count(n, 0) - 1), row_}, ' ',
                   BlankAttribute());
      break;
    case 'L':  // insert lines
      ScrollArea({1, row_, kScreenColumns, kScreenRows}, -Count(n, 0));
      break;
    case 'M':  // delete lines (with a count; without one it is music)
      ScrollArea({1, row_, kScreenColumns, kScreenRows}, Count(n, 0));
      break;
    case 'S':  // scroll up
      ScrollArea({1, 1, kScreenColumns, kScreenRows}, Count(n, 0));
      break;
    case 'T':  // scroll down
      ScrollArea({1, 1, kScreenColumns, kScreenRows}, -Count(n, 0));
      break;
    case 's':
      saved_column_ = column_;
      saved_row_ = row_;
      break;
    case 'u':
      MoveTo(saved_column_, saved_row_);
      break;
    default:  // modes, reports, scroll regions: nothing a screen shows
      break;
  }
}

void ScreenDecoder::Sgr(std::string_view parameters) {
  const std::vector<int> n = Numbers(parameters);
  for (std::size_t i = 0; i < n.size(); ++i) {
    if (n[i] == kInvalid) continue;
    const int value = n[i] == kDefault ? 0 : n[i];
    const auto set_foreground = [this](int pc_colour) {
      attr_ = static_cast<std::uint8_t>((attr_ & ~0x07) | (pc_colour & 0x07));
    };
    const auto set_background = [this](int pc_colour) {
      attr_ = static_cast<std::uint8_t>((attr_ & ~0x70) | (pc_colour & 0x07) << 4);
    };
    if (value == 0) {
      SetAttribute(0x07);
    } else if (value == 1) {
      attr_ |= 0x08;
    } else if (value == 5 || value == 6) {
      attr_ |= 0x80;
    } else if (value == 7) {
      reverse_ = true;
    } else if (value == 8) {
      conceal_ = true;
    } else if (value == 22) {
      attr_ &= ~0x08;
    } else if (value == 25) {
      attr_ &= ~0x80;
    } else if (value == 27) {
      reverse_ = false;
    } else if (value == 28) {
      conceal_ = false;
    } else if (value >= 30 && value <= 37) {
      set_foreground(kPcColour[value - 30]);
    } else if (value == 39) {
      set_foreground(7);
    } else if (value >= 40 && value <= 47) {
      set_background(kPcColour[value - 40]);
    } else if (value == 49) {
      set_background(0);
    } else if (value >= 90 && value <= 97) {  // bright foreground
      set_foreground(kPcColour[value - 90]);
      attr_ |= 0x08;
    } else if (value >= 100 && value <= 107) {  // a text screen has no bright backgrounds
      set_background(kPcColour[value - 100]);
    } else if (value == 38 || value == 48) {
      // Extended colours: 5;n from the 256-colour table (its first 16 are ours), 2;r;g;b.
      const int form = Number(n, i + 1, kDefault);
      if (form == 5) {
        const int colour = Number(n, i + 2, kDefault);
        if (colour >= 0 && colour < 16) {
          if (value == 38) {
            set_foreground(kPcColour[colour & 7]);
            attr_ = static_cast<std::uint8_t>(colour >= 8 ? attr_ | 0x08 : attr_ & ~0x08);
          } else {
            set_background(kPcColour[colour & 7]);
          }
        }
        i += 2;
      } else if (form == 2) {
        i += 4;
      } else {
        i += 1;
      }
    }
  }
}

}  // namespace tly
