#pragma once
// Turns the bytes a terminal sends into the programs' key codes (model/keys.h): ordinary
// keys as their character codes, extended keys as 128 + the PC scan code. The escape
// sequences of xterm, the Linux console, tmux and screen, rxvt and PuTTY are all understood,
// whatever TERM claims, and sequences it does not know are swallowed whole.
//
// Besides these built-in forms, the decoder takes the terminal's own strings for the keys the
// programs use (the terminal description's kf10, khome, ...), so that a terminal whose F10 is
// ESC O x, or whose Home is a form of its own, still works. Where a built-in form and the
// terminal's string are the same bytes the built-in key wins, except over the numeric keypad's
// application forms: the programs never switch the keypad to them, so a terminal sending
// such bytes means a key of its own.
//
// ESC alone is a key, but it also starts every sequence: after an ESC (or in the middle of a
// sequence) Waiting() is true, and the terminal backend waits at most kEscapeDelayMs for the
// next byte, calling Timeout() when none came.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace tly {

// A key the terminal sends as a string of its own: the bytes and the program's key code.
struct TerminalKey {
  std::string bytes;
  int key;
};

class KeyDecoder {
 public:
  static constexpr int kEscapeDelayMs = 100;

  KeyDecoder() = default;
  // The terminal's own strings; only those that begin with ESC are used (single bytes such as
  // DEL already have their built-in meaning).
  explicit KeyDecoder(std::vector<TerminalKey> terminal_keys);

  void Feed(std::uint8_t byte);
  // No byte arrived within the delay: a pending ESC becomes the ESC key, a partial sequence
  // is dropped.
  void Timeout();

  // True while the bytes so far may still become a longer sequence.
  bool Waiting() const { return state_ != State::kGround; }
  // The oldest decoded key not taken yet.
  std::optional<int> NextKey();

 private:
  enum class State { kGround, kEscape, kCsi, kSs3, kLinuxFunction };

  void Step(std::uint8_t byte);
  void Ground(std::uint8_t byte);
  void Emit(int key);
  void FinishCsi(std::uint8_t final_byte);
  void FinishSs3(std::uint8_t final_byte);

  State state_ = State::kGround;
  std::string parameters_;     // the parameter bytes of the sequence being read
  bool odd_sequence_ = false;  // intermediate bytes or overlong parameters: not a key we know
  bool after_cr_ = false;      // a LF right after a CR is the same Enter
  bool keypad_form_ = false;   // the sequence just ended was a keypad application form
  std::string raw_;            // the bytes of the sequence being read, from its ESC
  std::vector<TerminalKey> terminal_keys_;
  std::deque<int> keys_;
};

}  // namespace tly
