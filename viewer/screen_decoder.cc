#include "viewer/screen_decoder.h"

#include <algorithm>

namespace tly {
namespace {

constexpr std::uint8_t kEsc = 0x1b;
constexpr std::uint8_t kAvatarCommand = 0x16;  // ^V
constexpr std::uint8_t kRepeatChar = 0x19;     // ^Y ch n
constexpr std::uint8_t kEndOfFile = 0x1a;      // ^Z: DOS's end of a text file

std::uint8_t Byte(std::string_view s, std::size_t i) { return static_cast<std::uint8_t>(s[i]); }

}  // namespace

ScreenDecoder::ScreenDecoder(Screen& screen, DecoderHooks hooks)
    : screen_(screen), hooks_(std::move(hooks)) {}

std::uint8_t ScreenDecoder::Attribute() const {
  const int bright = attr_ & 0x08;
  int foreground = attr_ & 0x07;
  int background = (attr_ >> 4) & 0x07;
  if (reverse_) std::swap(foreground, background);
  foreground |= bright;
  if (conceal_) foreground = background;
  return static_cast<std::uint8_t>((attr_ & 0x80) | background << 4 | foreground);
}

void ScreenDecoder::SetAttribute(std::uint8_t attr) {
  attr_ = attr;
  reverse_ = conceal_ = false;
}

void ScreenDecoder::Feed(std::string_view bytes) {
  if (ended_) return;
  pending_ += bytes;
  std::size_t done = 0;
  while (done < pending_.size() && !ended_) {
    const std::size_t taken = Step(std::string_view(pending_).substr(done));
    if (taken == 0) break;
    done += taken;
  }
  if (ended_) {
    pending_.clear();
  } else {
    pending_.erase(0, done);
  }
}

void ScreenDecoder::Run(std::string_view bytes) {
  while (!bytes.empty() && !ended_) {
    const std::size_t taken = Step(bytes);
    if (taken == 0) return;  // a command cut off inside the pattern
    bytes.remove_prefix(taken);
  }
}

std::size_t ScreenDecoder::Step(std::string_view b) {
  switch (Byte(b, 0)) {
    case kEsc:
      return Escape(b);
    case kAvatarCommand:
      return Avatar(b);
    case kEndOfFile:
      // The picture ends here, as a DOS TYPE ended: what follows (a SAUCE record, a
      // comment block, anything) is not shown.
      ended_ = true;
      return b.size();
    case kRepeatChar: {
      if (b.size() < 3) return 0;
      if (in_pattern_) return 3;  // no repeat inside a repeat pattern (see Avatar)
      for (int i = 0; i < Byte(b, 2); ++i) Emit(Byte(b, 1));
      return 3;
    }
    default:
      Emit(Byte(b, 0));
      return 1;
  }
}

void ScreenDecoder::MoveTo(int column, int row) {
  column_ = std::clamp(column, 1, kScreenColumns);
  row_ = std::clamp(row, 1, kScreenRows);
  wrap_pending_ = false;
}

void ScreenDecoder::ClearScreen() {
  if (hooks_.before_clear) hooks_.before_clear(screen_);
  screen_.Clear(BlankAttribute());
  MoveTo(1, 1);
}

void ScreenDecoder::ScrollArea(Rect area, int n) {
  const int height = area.bottom - area.top + 1;
  if (n == 0 || height <= 0 || area.left > area.right) return;
  if (n >= height || -n >= height) {
    screen_.Fill(area, ' ', BlankAttribute());
    return;
  }
  if (n > 0) {
    screen_.Copy({area.left, area.top + n, area.right, area.bottom}, area.left, area.top);
    screen_.Fill({area.left, area.bottom - n + 1, area.right, area.bottom}, ' ', BlankAttribute());
  } else {
    screen_.Copy({area.left, area.top, area.right, area.bottom + n}, area.left, area.top - n);
    screen_.Fill({area.left, area.top, area.right, area.top - n - 1}, ' ', BlankAttribute());
  }
}

void ScreenDecoder::ShiftRow(int n) {
  if (n > 0) {
    n = std::min(n, kScreenColumns - column_ + 1);
    screen_.Copy({column_, row_, kScreenColumns - n, row_}, column_ + n, row_);
    screen_.Fill({column_, row_, column_ + n - 1, row_}, ' ', BlankAttribute());
  } else if (n < 0) {
    n = std::min(-n, kScreenColumns - column_ + 1);
    screen_.Copy({column_ + n, row_, kScreenColumns, row_}, column_, row_);
    screen_.Fill({kScreenColumns - n + 1, row_, kScreenColumns, row_}, ' ', BlankAttribute());
  }
}

void ScreenDecoder::LineFeed() {
  wrap_pending_ = false;
  if (row_ < kScreenRows) {
    ++row_;
    return;
  }
  if (hooks_.scrolled_off) hooks_.scrolled_off(screen_);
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
      if (hooks_.pause) hooks_.pause(screen_);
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
    default:
      Print(ch);
  }
}

void ScreenDecoder::Print(std::uint8_t ch) {
  if (wrap_pending_) {
    column_ = 1;
    LineFeed();
  }
  if (insert_) ShiftRow(1);
  screen_.Put(column_, row_, Cell{ch, Attribute()});
  if (column_ < kScreenColumns) {
    ++column_;
  } else {
    wrap_pending_ = true;
  }
}

Screen ScreenAtPause(std::string_view bytes) {
  Screen screen;
  Screen at_pause;
  bool paused = false;
  DecoderHooks hooks;
  hooks.pause = [&](const Screen& s) {
    if (!paused) at_pause = s;
    paused = true;
  };
  ScreenDecoder decoder(screen, hooks);
  decoder.Feed(bytes);
  decoder.Finish();
  return paused ? at_pause : screen;
}

}  // namespace tly
