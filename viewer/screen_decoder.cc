#include "viewer/screen_decoder.h"

#include <array>

namespace tly {
namespace {

constexpr std::uint8_t kEsc = 0x1b;
constexpr std::uint8_t kAvatarCommand = 0x16;  // ^V
constexpr std::uint8_t kRepeatChar = 0x19;     // ^Y ch n

// ANSI colour order (red = 1, blue = 4) onto the PC order (blue = 1, red = 4).
constexpr std::array<std::uint8_t, 8> kPcColour = {0, 4, 2, 6, 1, 5, 3, 7};

std::uint8_t Byte(std::string_view s, std::size_t i) { return static_cast<std::uint8_t>(s[i]); }

// Argument bytes of the AVATAR/0+ commands that the viewer skips.
int SkippedArguments(std::uint8_t command) {
  switch (command) {
    case 0x08:  // goto row, column
      return 2;
    case 0x0a:  // scroll area up
    case 0x0b:  // scroll area down
      return 5;
    case 0x0c:  // clear area
      return 3;
    case 0x0d:  // initialise area
      return 4;
    default:  // cursor moves, clear to end of line, insert mode, delete character
      return 0;
  }
}

}  // namespace

ScreenDecoder::ScreenDecoder(Screen& screen, DecoderHooks hooks)
    : screen_(screen), hooks_(std::move(hooks)) {}

void ScreenDecoder::Feed(std::string_view bytes) {
  pending_ += bytes;
  std::size_t done = 0;
  while (done < pending_.size()) {
    const std::size_t taken = Step(std::string_view(pending_).substr(done));
    if (taken == 0) break;
    done += taken;
  }
  pending_.erase(0, done);
}

std::size_t ScreenDecoder::Step(std::string_view b) {
  switch (Byte(b, 0)) {
    case kEsc:
      return Escape(b);
    case kAvatarCommand:
      return Avatar(b);
    case kRepeatChar: {
      if (b.size() < 3) return 0;
      for (int i = 0; i < Byte(b, 2); ++i) Emit(Byte(b, 1));
      return 3;
    }
    default:
      Emit(Byte(b, 0));
      return 1;
  }
}

std::size_t ScreenDecoder::Escape(std::string_view b) {
  if (b.size() < 2) return 0;
  if (b[1] != '[') return Byte(b, 1) >= 0x20 && Byte(b, 1) <= 0x7e ? 2 : 1;
  // Control sequence: parameter bytes, intermediate bytes, one final byte.
  std::size_t i = 2;
  while (i < b.size() && Byte(b, i) >= 0x30 && Byte(b, i) <= 0x3f) ++i;
  const std::size_t parameters_end = i;
  while (i < b.size() && Byte(b, i) >= 0x20 && Byte(b, i) <= 0x2f) ++i;
  if (i == b.size()) return 0;
  const std::uint8_t final_byte = Byte(b, i);
  if (final_byte < 0x40 || final_byte > 0x7e) return i;  // broken off: drop what came so far
  if (final_byte == 'm' && parameters_end == i) Sgr(b.substr(2, parameters_end - 2));
  return i + 1;  // every other sequence is ignored
}

void ScreenDecoder::Sgr(std::string_view parameters) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = std::min(parameters.find(';', start), parameters.size());
    int value = 0;
    for (std::size_t i = start; i < end; ++i) {
      const char c = parameters[i];
      if (c < '0' || c > '9') {
        value = -1;
        break;
      }
      value = std::min(value * 10 + (c - '0'), 1000);
    }
    if (value == 0) {
      attr_ = 0x07;
    } else if (value == 1) {
      attr_ |= 0x08;
    } else if (value == 5) {
      attr_ |= 0x80;
    } else if (value >= 30 && value <= 37) {
      attr_ = static_cast<std::uint8_t>((attr_ & ~0x07) | kPcColour[value - 30]);
    } else if (value >= 40 && value <= 47) {
      attr_ = static_cast<std::uint8_t>((attr_ & ~0x70) | kPcColour[value - 40] << 4);
    }
    if (end == parameters.size()) break;
    start = end + 1;
  }
}

std::size_t ScreenDecoder::Avatar(std::string_view b) {
  if (b.size() < 2) return 0;
  const std::uint8_t command = Byte(b, 1);
  switch (command) {
    case 0x01:  // set attribute; the blink bit comes only from ^V^B
      if (b.size() < 3) return 0;
      attr_ = Byte(b, 2) & 0x7f;
      return 3;
    case 0x02:  // blink on
      attr_ |= 0x80;
      return 2;
    case 0x19: {  // repeat pattern: length, pattern, count
      if (b.size() < 3) return 0;
      const std::size_t length = Byte(b, 2);
      if (b.size() < 4 + length) return 0;
      const std::string_view pattern = b.substr(3, length);
      for (int n = 0; n < Byte(b, 3 + length); ++n) {
        for (char c : pattern) Emit(static_cast<std::uint8_t>(c));
      }
      return 4 + length;
    }
    default: {
      const std::size_t size = 2 + SkippedArguments(command);
      return b.size() < size ? 0 : size;
    }
  }
}

void ScreenDecoder::LineFeed() {
  wrap_pending_ = false;
  if (row_ < kScreenRows) {
    ++row_;
    return;
  }
  if (hooks_.scrolled_off) hooks_.scrolled_off(screen_.RowText(1));
  screen_.Copy({1, 2, kScreenColumns, kScreenRows}, 1, 1);
  screen_.Fill({1, kScreenRows, kScreenColumns, kScreenRows}, ' ', attr_ & 0x70);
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
      wrap_pending_ = false;
      if (column_ > 1) --column_;
      return;
    case 0x09:
      column_ = std::min(kScreenColumns, (column_ - 1) / 8 * 8 + 9);
      return;
    case 0x0a:
      LineFeed();
      return;
    case 0x0c:
      if (hooks_.before_clear) hooks_.before_clear(screen_);
      screen_.Clear(attr_ & 0x70);
      column_ = row_ = 1;
      wrap_pending_ = false;
      return;
    case 0x0d:
      column_ = 1;
      wrap_pending_ = false;
      return;
    default:
      break;
  }
  if (wrap_pending_) {
    column_ = 1;
    LineFeed();
  }
  screen_.Put(column_, row_, Cell{ch, attr_});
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
