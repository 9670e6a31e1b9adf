// The ANSI side of the screen decoder: the escape sequences that BBS screens use, as a PC's
// ANSI driver shows them. Anything else is taken off the input and shown as nothing.

#include <algorithm>
#include <array>

#include "viewer/screen_decoder.h"

namespace tly {
namespace {

constexpr std::uint8_t kMusicEnd = 0x0e;  // ^N closes a piece of ANSI music

// How many bytes a command cut off at the end of a piece of input may keep waiting: a
// sequence's parameter and intermediate bytes, the notes of a tune.
constexpr std::size_t kLongestSequence = 256;
constexpr std::size_t kLongestTune = 4096;

bool IsIntermediate(std::uint8_t b) { return b >= 0x20 && b <= 0x2f; }

// ANSI colour order (red = 1, blue = 4) onto the PC order (blue = 1, red = 4).
constexpr std::array<std::uint8_t, 8> kPcColour = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr int kDefault = -1;  // a parameter left out
constexpr int kInvalid = -2;  // a parameter that is not a number

std::uint8_t Byte(std::string_view s, std::size_t i) { return static_cast<std::uint8_t>(s[i]); }

// The numbers of a parameter string, at most one more than its bytes.
struct Numbers {
  explicit Numbers(std::string_view parameters) {
    std::size_t start = 0;
    for (;;) {
      const std::size_t end = std::min(parameters.find(';', start), parameters.size());
      int value = end == start ? kDefault : 0;
      for (std::size_t i = start; i < end && value != kInvalid; ++i) {
        const char c = parameters[i];
        value = c < '0' || c > '9' ? kInvalid : std::min(value * 10 + (c - '0'), 9999);
      }
      if (size < values.size()) values[size++] = value;
      if (end == parameters.size()) return;
      start = end + 1;
    }
  }
  // The i-th number, or `fallback` where it is left out.
  int At(std::size_t i, int fallback) const {
    if (i >= size || values[i] < 0) return fallback;
    return values[i];
  }

  std::array<int, kLongestSequence + 1> values;
  std::size_t size = 0;
};

// A count of moves or cells: left out or 0 is 1.
int Count(const Numbers& numbers, std::size_t i) { return std::max(1, numbers.At(i, 1)); }

}  // namespace

std::size_t ScreenDecoder::Escape(std::string_view b) {
  if (b.size() < 2) return 0;
  if (b[1] != '[') {
    switch (b[1]) {
      case '7':  // the cursor and the colours, as a terminal saves them
        saved_rendition_ = rendition_;
        saved_rendition_column_ = column_;
        saved_rendition_row_ = row_;
        return 2;
      case '8':
        rendition_ = saved_rendition_;
        MoveTo(saved_rendition_column_, saved_rendition_row_);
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
        while (i < b.size() && i <= kLongestSequence && IsIntermediate(Byte(b, i))) ++i;
        if (i == b.size()) return 0;
        return Byte(b, i) >= 0x30 && Byte(b, i) <= 0x7e ? i + 1 : i;
      }
    }
  }
  // Control sequence: parameter bytes, intermediate bytes, one final byte.
  const std::size_t longest = 2 + kLongestSequence;
  std::size_t i = 2;
  while (i < b.size() && i < longest && Byte(b, i) >= 0x30 && Byte(b, i) <= 0x3f) ++i;
  const std::size_t parameters_end = i;
  while (i < b.size() && i < longest && IsIntermediate(Byte(b, i))) ++i;
  if (i == b.size()) return 0;
  if (i == longest) return i;  // longer than any sequence: its bytes show nothing
  const std::uint8_t final_byte = Byte(b, i);
  if (final_byte < 0x40 || final_byte > 0x7e) return i;  // broken off: drop what came so far
  const std::string_view parameters = b.substr(2, parameters_end - 2);
  if ((final_byte == 'M' || final_byte == 'N') && i == 2) {
    // ANSI music: notes in plain characters up to ^N, played, not shown. Anything else
    // before a ^N, or more notes than any tune has, makes ESC[M the deletion of a line after
    // all; so does the end of the input (see Finish).
    const std::size_t end = std::min(b.size(), 3 + kLongestTune);
    std::size_t j = 3;
    while (j < end && Byte(b, j) >= 0x20 && Byte(b, j) <= 0x7e) ++j;
    if (j < end && Byte(b, j) == kMusicEnd) return j + 1;
    if (j == b.size()) return 0;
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
  const Numbers n(parameters);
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
      switch (n.At(0, 0)) {
        case 0:
          Fill({column_, row_, kScreenColumns, row_}, ' ', BlankAttribute());
          Fill({1, row_ + 1, kScreenColumns, kScreenRows}, ' ', BlankAttribute());
          break;
        case 1:
          Fill({1, 1, kScreenColumns, row_ - 1}, ' ', BlankAttribute());
          Fill({1, row_, column_, row_}, ' ', BlankAttribute());
          break;
        case 2:  // the PC's ANSI driver also puts the cursor home, and BBS screens count on it
          ClearScreen();
          break;
        default:
          break;
      }
      break;
    case 'K':  // erase in line
      switch (n.At(0, 0)) {
        case 0:
          Fill({column_, row_, kScreenColumns, row_}, ' ', BlankAttribute());
          break;
        case 1:
          Fill({1, row_, column_, row_}, ' ', BlankAttribute());
          break;
        case 2:
          Fill({1, row_, kScreenColumns, row_}, ' ', BlankAttribute());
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
      Fill({column_, row_, std::min(kScreenColumns, column_ + Count(n, 0) - 1), row_}, ' ',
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
  const Numbers n(parameters);
  Rendition& r = rendition_;
  // A colour chosen by number (30-37 normal, 90-97 and 38;5;8-15 bright) sets the colour's
  // own brightness, bit 3 of the foreground; bold (1, 22) is a state of its own.
  const auto set_foreground = [&r](int pc_colour, bool bright) {
    r.attr = static_cast<std::uint8_t>((r.attr & ~0x0f) | (pc_colour & 0x07) | (bright ? 8 : 0));
  };
  const auto set_background = [&r](int pc_colour) {
    r.attr = static_cast<std::uint8_t>((r.attr & ~0x70) | (pc_colour & 0x07) << 4);
  };
  for (std::size_t i = 0; i < n.size; ++i) {
    if (n.values[i] == kInvalid) continue;
    const int value = n.values[i] == kDefault ? 0 : n.values[i];
    if (value == 0) {
      r = Rendition{};
    } else if (value == 1) {
      r.bold = true;
    } else if (value == 5 || value == 6) {
      r.attr |= 0x80;
    } else if (value == 7) {
      r.reverse = true;
    } else if (value == 8) {
      r.conceal = true;
    } else if (value == 22) {
      r.bold = false;
    } else if (value == 25) {
      r.attr &= ~0x80;
    } else if (value == 27) {
      r.reverse = false;
    } else if (value == 28) {
      r.conceal = false;
    } else if (value >= 30 && value <= 37) {
      set_foreground(kPcColour[value - 30], false);
    } else if (value == 39) {
      set_foreground(7, false);
    } else if (value >= 40 && value <= 47) {
      set_background(kPcColour[value - 40]);
    } else if (value == 49) {
      set_background(0);
    } else if (value >= 90 && value <= 97) {
      set_foreground(kPcColour[value - 90], true);
    } else if (value >= 100 && value <= 107) {  // a text screen has no bright backgrounds
      set_background(kPcColour[value - 100]);
    } else if (value == 38 || value == 48) {
      // Extended colours: 5;n from the 256-colour table (its first 16 are ours), 2;r;g;b.
      const int form = n.At(i + 1, kDefault);
      if (form == 5) {
        const int colour = n.At(i + 2, kDefault);
        if (colour >= 0 && colour < 16) {
          if (value == 38) {
            set_foreground(kPcColour[colour & 7], colour >= 8);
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
