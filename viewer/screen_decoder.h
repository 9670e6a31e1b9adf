#pragma once
// What a caller's terminal makes of a BBS screen: ANSI escape sequences, in an AVATAR file
// AVATAR/0+ commands as well, and the board's control bytes interpreted onto an 80 x 25
// screen, the rest shown as code page 437 characters. The screen viewer, the web page and the
// tests look at screens through it.
//
// Any input takes time and memory in proportion to its size: a command cut off at the end
// of one piece of input waits for the next only up to a bounded length, and a repeat does a
// bounded amount of work for each byte it takes (see Avatar).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "model/screen.h"
#include "viewer/screen_rows.h"

namespace tly {

// The control codes a file is written in. A caller's terminal obeys ANSI escape sequences in
// any file; AVATAR/0+ commands only where the board sends AVATAR, in an .AVT file. Elsewhere
// their bytes (0x16, 0x19) are characters like any other.
enum class Codes { kAnsi, kAvatar };

// kAvatar for a file name ending ".AVT" in any case, kAnsi for any other.
Codes CodesForName(std::string_view name);

struct DecoderHooks {
  // 0x01: the board waits for Enter here.
  std::function<void(const ScreenRows&)> pause;
  // 0x0C, ESC[2J or AVATAR's clear screen: the screen as it was just before it is cleared.
  std::function<void(const ScreenRows&)> before_clear;
  // The screen scrolls up: its row 1 is about to leave it.
  std::function<void(const ScreenRows&)> scrolled_off;
};

class ScreenDecoder {
 public:
  explicit ScreenDecoder(Screen& screen, DecoderHooks hooks = {}, Codes codes = Codes::kAnsi);
  // Without a Screen: the result is in Rows() only.
  ScreenDecoder(DecoderHooks hooks, Codes codes);

  // Interprets the bytes; a command cut off at the end waits for the next bytes. The screen
  // shows the result when it returns.
  void Feed(std::string_view bytes);
  // The end of the input: ANSI music that never ended was no music, and an unfinished
  // command is dropped.
  void Finish();
  // A 0x1A ended the picture: the bytes after it are not interpreted.
  bool Ended() const { return ended_; }
  void SetPauseHook(std::function<void(const ScreenRows&)> pause) {
    hooks_.pause = std::move(pause);
  }
  // Blanks the row whole in light grey on black, the cursor staying where it is.
  void BlankRow(int row) { rows_.Fill({1, row, kScreenColumns, row}, Cell{' ', 0x07}); }

  // The attribute that the next character gets (background x 16 + foreground, bit 7 blink),
  // intensity, reverse video and concealment applied.
  std::uint8_t Attribute() const;
  int Column() const { return column_; }
  int Row() const { return row_; }
  const ScreenRows& Rows() const { return rows_; }

 private:
  // The colours and the cursor position that ESC 7 saves and ESC 8 brings back.
  struct Rendition {
    std::uint8_t attr = 0x07;
    bool bold = false, reverse = false, conceal = false;
  };

  // Interprets one command from the front of `bytes`; returns the bytes it took, 0 when the
  // command is not complete yet.
  std::size_t Step(std::string_view bytes);
  // Step for a control byte and the command it starts.
  std::size_t Command(std::string_view bytes);
  // Interprets every complete command of the bytes.
  void Run(std::string_view bytes);

  // screen_decoder_ansi.cc
  std::size_t Escape(std::string_view bytes);
  void ControlSequence(char final_byte, std::string_view parameters);
  void Sgr(std::string_view parameters);

  // screen_decoder_avatar.cc
  std::size_t Avatar(std::string_view bytes);
  void RepeatPattern(std::string_view pattern, int count, std::size_t command_size);

  // A character or control byte as a terminal shows it.
  void Emit(std::uint8_t ch);
  // Characters shown from the cursor on, wrapping at column 80.
  void Print(std::string_view chars);
  void PrintRepeated(std::uint8_t ch, int count);
  void LineFeed();
  void ReverseLineFeed();
  // Moves the cursor, kept on the screen; a pending wrap is cancelled.
  void MoveTo(int column, int row);
  void ClearScreen();
  void Fill(Rect area, std::uint8_t ch, std::uint8_t attr);
  // The rows of the area move up (n > 0) or down (n < 0); the rows that come in are blank.
  void ScrollArea(Rect area, int n);
  // Characters from the cursor to the end of its row move right (n > 0) or left (n < 0).
  void ShiftRow(int n);
  // Blanks take the current background, as on a PC's text screen.
  std::uint8_t BlankAttribute() const { return Attribute() & 0x70; }
  // Sets colours, intensity and blink from an attribute byte; reverse and conceal end.
  void SetAttribute(std::uint8_t attr);

  Screen* screen_;  // kept up to date at the end of each Feed, when there is one
  DecoderHooks hooks_;
  Codes codes_;
  ScreenRows rows_;
  std::string pending_;
  // The colours as set: background, blink, and the foreground, whose bit 3 is a bright
  // colour chosen by number (90-97, 38;5;8-15). Bold (1, 22) is its own state: a terminal
  // shows the foreground bright when either is on.
  Rendition rendition_;
  int column_ = 1;
  int row_ = 1;
  int saved_column_ = 1;  // ESC[s
  int saved_row_ = 1;
  Rendition saved_rendition_;  // ESC 7, with its own position
  int saved_rendition_column_ = 1;
  int saved_rendition_row_ = 1;
  bool wrap_pending_ = false;  // a character went into column 80: the next one wraps
  bool insert_ = false;        // AVATAR insert mode
  bool in_pattern_ = false;    // interpreting an AVATAR repeat pattern
  bool ended_ = false;         // a 0x1A came
  // Cells written and commands interpreted, for the bound on a repeat's work.
  std::uint64_t work_ = 0;
};

// The screen as a caller sees it at the first pause of the file (or at its end when it has
// none), decoded onto a fresh screen.
Screen ScreenAtPause(std::string_view bytes, Codes codes);

}  // namespace tly
