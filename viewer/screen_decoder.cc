#include "viewer/screen_decoder.h"

#include <algorithm>
#include <utility>

#include "viewer/character_run.h"

namespace tly {
namespace {

constexpr std::uint8_t kEsc = 0x1b;
constexpr std::uint8_t kAvatarCommand = 0x16;  // ^V
constexpr std::uint8_t kRepeatChar = 0x19;     // ^Y ch n
constexpr std::uint8_t kEndOfFile = 0x1a;      // ^Z: DOS's end of a text file

std::uint8_t Byte(std::string_view s, std::size_t i) { return static_cast<std::uint8_t>(s[i]); }

// The bytes that Emit gives a meaning of their own; every other byte is a character.
bool IsControl(std::uint8_t ch) {
  switch (ch) {
    case 0x00:
    case 0x01:
    case 0x05:
    case 0x07:
    case 0x08:
    case 0x09:
    case 0x0a:
    case 0x0c:
    case 0x0d:
      return true;
    default:
      return false;
  }
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

Codes CodesForName(std::string_view name) {
  constexpr std::string_view kAvt = ".AVT";
  if (name.size() < kAvt.size()) return Codes::kAnsi;
  const std::string_view end = name.substr(name.size() - kAvt.size());
  return std::equal(end.begin(), end.end(), kAvt.begin(),
                    [](char a, char b) { return Upper(a) == b; })
             ? Codes::kAvatar
             : Codes::kAnsi;
}

ScreenDecoder::ScreenDecoder(Screen& screen, DecoderHooks hooks, Codes codes)
    : screen_(&screen), hooks_(std::move(hooks)), codes_(codes) {}

ScreenDecoder::ScreenDecoder(DecoderHooks hooks, Codes codes)
    : screen_(nullptr), hooks_(std::move(hooks)), codes_(codes) {}

std::uint8_t ScreenDecoder::Attribute() const {
  const std::uint8_t attr = rendition_.attr;
  const int bright = (attr & 0x08) | (rendition_.bold ? 0x08 : 0);
  int foreground = attr & 0x07;
  int background = (attr >> 4) & 0x07;
  if (rendition_.reverse) std::swap(foreground, background);
  foreground |= bright;
  if (rendition_.conceal) foreground = background;
  return static_cast<std::uint8_t>((attr & 0x80) | background << 4 | foreground);
}

void ScreenDecoder::SetAttribute(std::uint8_t attr) {
  // An attribute byte's intensity is the PC's bold: ESC[22m takes it away again.
  rendition_ = Rendition{static_cast<std::uint8_t>(attr & ~0x08), (attr & 0x08) != 0};
}

void ScreenDecoder::Feed(std::string_view bytes) {
  if (!ended_) {
    // The bytes are interpreted where they are; only a command cut off at their end is kept.
    if (pending_.empty()) {
      Run(bytes);
    } else {
      pending_.append(bytes);
      const std::string joined = std::exchange(pending_, {});
      Run(joined);
    }
  }
  if (screen_ != nullptr) rows_.CopyTo(*screen_);
}

void ScreenDecoder::Run(std::string_view bytes) {
  while (!bytes.empty() && !ended_) {
    const std::size_t taken = Step(bytes);
    if (taken == 0) {
      // A command cut off: at the top level it waits for the next bytes; inside a repeat
      // pattern nothing more comes.
      if (!in_pattern_) pending_.assign(bytes);
      return;
    }
    bytes.remove_prefix(taken);
  }
}

void ScreenDecoder::Finish() {
  // ESC[M or ESC[N still waiting at the end for the ^N that closes a tune: there was no tune,
  // and the bytes after it are shown.
  while (!ended_ && pending_.size() >= 3 && Byte(pending_, 0) == kEsc && pending_[1] == '[' &&
         (pending_[2] == 'M' || pending_[2] == 'N')) {
    const char final_byte = pending_[2];
    const std::string rest = pending_.substr(3);
    pending_.clear();
    ControlSequence(final_byte, {});
    Run(rest);
  }
  pending_.clear();
  if (screen_ != nullptr) rows_.CopyTo(*screen_);
}

std::size_t ScreenDecoder::Step(std::string_view b) {
  const std::uint8_t first = Byte(b, 0);
  if (first >= 0x20) {
    const std::size_t n = CharacterRun(b);
    Print(b.substr(0, n));
    return n;
  }
  // A command's bytes are work too: a sequence of many parameters costs as many cells.
  const std::size_t taken = Command(b);
  work_ += taken;
  return taken;
}

std::size_t ScreenDecoder::Command(std::string_view b) {
  const std::uint8_t first = Byte(b, 0);
  switch (first) {
    case kEsc:
      return Escape(b);
    case kAvatarCommand:
      if (codes_ == Codes::kAvatar) return Avatar(b);
      break;
    case kRepeatChar:
      if (codes_ != Codes::kAvatar) break;
      if (b.size() < 3) return 0;
      if (in_pattern_) return 3;  // no repeat inside a repeat pattern (see Avatar)
      if (IsControl(Byte(b, 1))) {
        for (int i = 0; i < Byte(b, 2) && !ended_; ++i) Emit(Byte(b, 1));
      } else {
        PrintRepeated(Byte(b, 1), Byte(b, 2));
      }
      return 3;
    case kEndOfFile:
      // The picture ends here, as a DOS TYPE ended: what follows (a SAUCE record, a
      // comment block, anything) is not shown.
      ended_ = true;
      return b.size();
    case '\r':
    case '\n': {
      // Line ends come in runs (CR LF, blank lines): taken together.
      std::size_t n = 0;
      for (; n < b.size() && (b[n] == '\r' || b[n] == '\n'); ++n) {
        if (b[n] == '\r') {
          MoveTo(1, row_);
        } else {
          LineFeed();
        }
      }
      return n;
    }
    default:
      break;
  }
  Emit(first);
  return 1;
}

void ScreenDecoder::MoveTo(int column, int row) {
  column_ = std::clamp(column, 1, kScreenColumns);
  row_ = std::clamp(row, 1, kScreenRows);
  wrap_pending_ = false;
}

void ScreenDecoder::ClearScreen() {
  if (hooks_.before_clear) hooks_.before_clear(rows_);
  Fill({1, 1, kScreenColumns, kScreenRows}, ' ', BlankAttribute());
  MoveTo(1, 1);
}

void ScreenDecoder::Fill(Rect area, std::uint8_t ch, std::uint8_t attr) {
  rows_.Fill(area, Cell{ch, attr});
  if (area.left <= area.right && area.top <= area.bottom) {
    work_ += static_cast<std::uint64_t>(area.right - area.left + 1) * (area.bottom - area.top + 1);
  }
}

void ScreenDecoder::ScrollArea(Rect area, int n) {
  const int height = area.bottom - area.top + 1;
  if (n == 0 || height <= 0 || area.left > area.right) return;
  if (area.left <= 1 && area.right >= kScreenColumns) {
    rows_.ScrollRows(area.top, area.bottom, n, Cell{' ', BlankAttribute()});
    work_ += static_cast<std::uint64_t>(std::min(std::abs(n), height)) * kScreenColumns;
    return;
  }
  if (n >= height || -n >= height) {
    Fill(area, ' ', BlankAttribute());
    return;
  }
  work_ += static_cast<std::uint64_t>(area.right - area.left + 1) * height;
  if (n > 0) {
    rows_.Copy({area.left, area.top + n, area.right, area.bottom}, area.left, area.top);
    Fill({area.left, area.bottom - n + 1, area.right, area.bottom}, ' ', BlankAttribute());
  } else {
    rows_.Copy({area.left, area.top, area.right, area.bottom + n}, area.left, area.top - n);
    Fill({area.left, area.top, area.right, area.top - n - 1}, ' ', BlankAttribute());
  }
}

void ScreenDecoder::ShiftRow(int n) {
  work_ += kScreenColumns;
  if (n > 0) {
    n = std::min(n, kScreenColumns - column_ + 1);
    rows_.Copy({column_, row_, kScreenColumns - n, row_}, column_ + n, row_);
    rows_.Fill({column_, row_, column_ + n - 1, row_}, Cell{' ', BlankAttribute()});
  } else if (n < 0) {
    n = std::min(-n, kScreenColumns - column_ + 1);
    rows_.Copy({column_ + n, row_, kScreenColumns, row_}, column_, row_);
    rows_.Fill({kScreenColumns - n + 1, row_, kScreenColumns, row_}, Cell{' ', BlankAttribute()});
  }
}

void ScreenDecoder::LineFeed() {
  wrap_pending_ = false;
  if (row_ < kScreenRows) {
    ++row_;
    return;
  }
  if (hooks_.scrolled_off) hooks_.scrolled_off(rows_);
  ScrollArea({1, 1, kScreenColumns, kScreenRows}, 1);
}

void ScreenDecoder::ReverseLineFeed() {
  wrap_pending_ = false;
  if (row_ > 1) {
    --row_;
    return;
  }
  ScrollArea({1, 1, kScreenColumns, kScreenRows}, -1);
}

void ScreenDecoder::Emit(std::uint8_t ch) {
  switch (ch) {
    case 0x00:  // nothing to show
    case 0x05:  // the board's marker of a screen start
    case 0x07:  // bell
      return;
    case 0x01:
      if (hooks_.pause) hooks_.pause(rows_);
      return;
    case 0x08:
      MoveTo(column_ - 1, row_);
      return;
    case 0x09:
      MoveTo((column_ - 1) / 8 * 8 + 9, row_);
      return;
    case 0x0a:
      LineFeed();
      return;
    case 0x0c:
      insert_ = false;
      ClearScreen();
      return;
    case 0x0d:
      MoveTo(1, row_);
      return;
    default: {
      const char c = static_cast<char>(ch);
      Print(std::string_view(&c, 1));
    }
  }
}

void ScreenDecoder::Print(std::string_view chars) {
  const std::uint8_t attr = Attribute();
  while (!chars.empty()) {
    if (wrap_pending_) {
      column_ = 1;
      LineFeed();
    }
    // In insert mode every character pushes the rest of its row right.
    const std::size_t n =
        insert_ ? 1
                : std::min(chars.size(), static_cast<std::size_t>(kScreenColumns - column_ + 1));
    if (insert_) ShiftRow(1);
    rows_.PutChars(column_, row_, chars.substr(0, n), attr);
    work_ += n;
    chars.remove_prefix(n);
    column_ += static_cast<int>(n);
    if (column_ > kScreenColumns) {
      column_ = kScreenColumns;
      wrap_pending_ = true;
    }
  }
}

void ScreenDecoder::PrintRepeated(std::uint8_t ch, int count) {
  if (insert_) {
    const char c = static_cast<char>(ch);
    for (int i = 0; i < count; ++i) Print(std::string_view(&c, 1));
    return;
  }
  const std::uint8_t attr = Attribute();
  while (count > 0) {
    if (wrap_pending_) {
      column_ = 1;
      LineFeed();
    }
    const int n = std::min(count, kScreenColumns - column_ + 1);
    // A whole row of the character is kept as that one cell.
    rows_.Fill({column_, row_, column_ + n - 1, row_}, Cell{ch, attr});
    work_ += static_cast<std::uint64_t>(n);
    count -= n;
    column_ += n;
    if (column_ > kScreenColumns) {
      column_ = kScreenColumns;
      wrap_pending_ = true;
    }
  }
}

Screen ScreenAtPause(std::string_view bytes, Codes codes) {
  Screen screen;
  Screen at_pause;
  bool paused = false;
  DecoderHooks hooks;
  hooks.pause = [&](const ScreenRows& rows) {
    if (!paused) at_pause = rows.ToScreen();
    paused = true;
  };
  ScreenDecoder decoder(screen, hooks, codes);
  decoder.Feed(bytes);
  decoder.Finish();
  return paused ? at_pause : screen;
}

}  // namespace tly
