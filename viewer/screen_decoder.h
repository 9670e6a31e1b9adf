#pragma once
// What a caller's terminal makes of a statistic screen: ANSI colour sequences, AVATAR/0+
// commands and the board's control bytes interpreted onto a console Screen, the rest shown as
// code page 437 characters. The screen viewer and the tests look at screens through it.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "console/screen.h"

namespace tly {

struct DecoderHooks {
  // 0x01: the board waits for Enter here.
  std::function<void(const Screen&)> pause;
  // 0x0C: the screen as it was just before it is cleared.
  std::function<void(const Screen&)> before_clear;
  // A line feed on the last row: the top row (80 code page 437 bytes) leaves the screen.
  std::function<void(std::string_view)> scrolled_off;
};

class ScreenDecoder {
 public:
  explicit ScreenDecoder(Screen& screen, DecoderHooks hooks = {});

  // Interprets the bytes; a command cut off at the end waits for the next bytes.
  void Feed(std::string_view bytes);
  // The end of the input: an unfinished command is dropped.
  void Finish() { pending_.clear(); }

  // The current attribute (background x 16 + foreground, bit 7 blink).
  std::uint8_t Attribute() const { return attr_; }
  int Column() const { return column_; }
  int Row() const { return row_; }

 private:
  // Interprets one command from the front of `bytes`; returns the bytes it took, 0 when the
  // command is not complete yet.
  std::size_t Step(std::string_view bytes);
  std::size_t Escape(std::string_view bytes);
  std::size_t Avatar(std::string_view bytes);
  void Sgr(std::string_view parameters);
  // A character or control byte as a terminal shows it.
  void Emit(std::uint8_t ch);
  void LineFeed();

  Screen& screen_;
  DecoderHooks hooks_;
  std::string pending_;
  std::uint8_t attr_ = 0x07;
  int column_ = 1;
  int row_ = 1;
  bool wrap_pending_ = false;  // a character went into column 80: the next one wraps
};

// The screen as a caller sees it at the first pause of the file (or at its end when it has
// none), decoded onto a fresh screen.
Screen ScreenAtPause(std::string_view bytes);

}  // namespace tly
