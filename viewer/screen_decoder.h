#pragma once
// What a caller's terminal makes of a BBS screen: ANSI escape sequences, AVATAR/0+ commands
// and the board's control bytes interpreted onto a console Screen, the rest shown as code page
// 437 characters. The screen viewer, the web page and the tests look at screens through it.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "model/screen.h"

namespace tly {

struct DecoderHooks {
  // 0x01: the board waits for Enter here.
  std::function<void(const Screen&)> pause;
  // 0x0C, ESC[2J or AVATAR's clear screen: the screen as it was just before it is cleared.
  std::function<void(const Screen&)> before_clear;
  // The screen scrolls up: its row 1 is about to leave it.
  std::function<void(const Screen&)> scrolled_off;
};

class ScreenDecoder {
 public:
  explicit ScreenDecoder(Screen& screen, DecoderHooks hooks = {});

  // Interprets the bytes; a command cut off at the end waits for the next bytes.
  void Feed(std::string_view bytes);
  // The end of the input: an unfinished command is dropped.
  void Finish() { pending_.clear(); }
  // A 0x1A ended the picture: the bytes after it are not interpreted.
  bool Ended() const { return ended_; }

  // The attribute that the next character gets (background x 16 + foreground, bit 7 blink),
  // reverse video and concealment applied.
  std::uint8_t Attribute() const;
  int Column() const { return column_; }
  int Row() const { return row_; }

 private:
  // Interprets one command from the front of `bytes`; returns the bytes it took, 0 when the
  // command is not complete yet.
  std::size_t Step(std::string_view bytes);
  // Interprets every complete command of the bytes (a repeated AVATAR pattern).
  void Run(std::string_view bytes);

  // screen_decoder_ansi.cc
  std::size_t Escape(std::string_view bytes);
  void ControlSequence(char final_byte, std::string_view parameters);
  void Sgr(std::string_view parameters);

  // screen_decoder_avatar.cc
  std::size_t Avatar(std::string_view bytes);

  // A character or control byte as a terminal shows it.
  void Emit(std::uint8_t ch);
  void Print(std::uint8_t ch);
  void LineFeed();
  void ReverseLineFeed();
  // Moves the cursor, kept on the screen; a pending wrap is cancelled.
  void MoveTo(int column, int row);
  void ClearScreen();
  // The rows of the area move up (n > 0) or down (n < 0); the rows that come in are blank.
  void ScrollArea(Rect area, int n);
  // Characters from the cursor to the end of its row move right (n > 0) or left (n < 0).
  void ShiftRow(int n);
  // Blanks take the current background, as on a PC's text screen.
  std::uint8_t BlankAttribute() const { return Attribute() & 0x70; }
  // Sets colours, intensity and blink from an attribute byte; reverse and conceal end.
  void SetAttribute(std::uint8_t attr);

  Screen& screen_;
  DecoderHooks hooks_;
  std::string pending_;
  // The colours as set, before reverse video and concealment.
  std::uint8_t attr_ = 0x07;
  bool reverse_ = false;
  bool conceal_ = false;
  int column_ = 1;
  int row_ = 1;
  int saved_column_ = 1;
  int saved_row_ = 1;
  bool wrap_pending_ = false;  // a character went into column 80: the next one wraps
  bool insert_ = false;        // AVATAR insert mode
  bool in_pattern_ = false;    // interpreting an AVATAR repeat pattern
  bool ended_ = false;         // a 0x1A came
};

// The screen as a caller sees it at the first pause of the file (or at its end when it has
// none), decoded onto a fresh screen.
Screen ScreenAtPause(std::string_view bytes);

}  // namespace tly
