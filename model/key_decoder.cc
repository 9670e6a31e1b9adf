#include "model/key_decoder.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include "model/keys.h"

namespace tly {
namespace {

constexpr std::uint8_t kEscByte = 0x1B;
constexpr int kNoKey = -1;  // a sequence that means no key of ours
constexpr std::size_t kLongestParameters = 32;

// Extended keys that the programs do not use but that a user may press anyway: they arrive
// with their PC codes, so a field treats them as any key it does not take.
constexpr int kPageUp = 128 + 73;
constexpr int kPageDown = 128 + 81;

// F1 to F10 are scan codes 59 to 68; F11 and F12 are 133 and 134.
constexpr int FunctionKey(int n) { return n <= 10 ? 128 + 58 + n : 128 + 133 + (n - 11); }

// The numbers of a parameter text such as "1;5": empty fields count as absent (0).
std::vector<int> Numbers(const std::string& parameters) {
  std::vector<int> numbers;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = parameters.find(';', start);
    const std::string field = parameters.substr(start, end - start);
    numbers.push_back(field.empty() ? 0 : std::atoi(field.c_str()));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return numbers;
}

// Arrows, Home and End end both kinds of sequence the same way (ESC [ A, ESC O A, ...);
// modifiers (ESC [ 1 ; 5 A) are ignored.
int CursorKey(std::uint8_t final_byte) {
  // rxvt ends its shifted arrows (ESC [ a) and its control arrows (ESC O a) in lower case.
  if (final_byte >= 'a' && final_byte <= 'd') {
    final_byte = static_cast<std::uint8_t>(final_byte - 'a' + 'A');
  }
  switch (final_byte) {
    case 'A':
      return key::kUp;
    case 'B':
      return key::kDown;
    case 'C':
      return key::kRight;
    case 'D':
      return key::kLeft;
    case 'H':
      return key::kHome;
    case 'F':
      return key::kEnd;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return FunctionKey(final_byte - 'P' + 1);
    default:
      return kNoKey;
  }
}

// ESC [ n ~ (xterm, the Linux console, PuTTY, rxvt; rxvt ends shifted keys with $ ^ @).
int TildeKey(int n) {
  switch (n) {
    case 1:
    case 7:
      return key::kHome;
    case 2:
      return key::kInsert;
    case 3:
      return key::kDelete;
    case 4:
    case 8:
      return key::kEnd;
    case 5:
      return kPageUp;
    case 6:
      return kPageDown;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return FunctionKey(n - 10);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return FunctionKey(n - 11);
    case 23:
    case 24:
      return FunctionKey(n - 12);
    default:
      return kNoKey;
  }
}

}  // namespace

void KeyDecoder::Emit(int key) {
  if (key != kNoKey) keys_.push_back(key);
}

std::optional<int> KeyDecoder::NextKey() {
  if (keys_.empty()) return std::nullopt;
  const int key = keys_.front();
  keys_.pop_front();
  return key;
}

void KeyDecoder::Ground(std::uint8_t byte) {
  const bool after_cr = after_cr_;
  after_cr_ = false;
  if (byte >= 0x80) return;  // non-ASCII (UTF-8) text: no field takes it
  switch (byte) {
    case kEscByte:
      state_ = State::kEscape;
      return;
    case '\r':
      after_cr_ = true;
      Emit(key::kEnter);
      return;
    case '\n':
      if (!after_cr) Emit(key::kEnter);
      return;
    case 0x7F:
    case 0x08:
      Emit(key::kBackspace);
      return;
    case 0x18:  // Ctrl-X: many terminal emulators keep F10 for their own menu
      Emit(key::kF10);
      return;
    case 0x00:
      return;
    default:
      Emit(byte);
  }
}

KeyDecoder::KeyDecoder(std::vector<TerminalKey> terminal_keys) {
  for (TerminalKey& k : terminal_keys) {
    if (k.bytes.size() > 1 && static_cast<std::uint8_t>(k.bytes[0]) == kEscByte) {
      terminal_keys_.push_back(std::move(k));
    }
  }
}

void KeyDecoder::Feed(std::uint8_t byte) {
  if (state_ == State::kGround) raw_.clear();
  raw_ += static_cast<char>(byte);
  const std::size_t before = keys_.size();
  keypad_form_ = false;
  Step(byte);
  if (state_ != State::kGround) {
    if (byte == kEscByte) raw_.assign(1, static_cast<char>(kEscByte));  // a new sequence starts
    return;
  }
  // A sequence ended: when the built-in forms found no key of ours in it, or only a keypad
  // application form, the terminal's own strings may know it.
  if (raw_.size() < 2 || (keys_.size() != before && !keypad_form_)) return;
  for (const TerminalKey& k : terminal_keys_) {
    if (k.bytes == raw_) {
      keys_.resize(before);
      keys_.push_back(k.key);
      return;
    }
  }
}

void KeyDecoder::Step(std::uint8_t byte) {
  switch (state_) {
    case State::kGround:
      Ground(byte);
      return;

    case State::kEscape:
      if (byte == '[' || byte == 'O') {
        state_ = byte == '[' ? State::kCsi : State::kSs3;
        parameters_.clear();
        odd_sequence_ = false;
      } else if (byte == 'd' || byte == 'D') {
        state_ = State::kGround;
        Emit(key::kAltD);
      } else if (byte == kEscByte) {
        Emit(key::kEsc);  // the first ESC was a key of its own; the second may start more
      } else if (byte >= 0x20 && byte < 0x7F) {
        state_ = State::kGround;  // another Alt key: none of ours
      } else {
        state_ = State::kGround;
        Emit(key::kEsc);
        Ground(byte);
      }
      return;

    case State::kCsi:
    case State::kSs3:
      if (state_ == State::kCsi && byte == '[' && parameters_.empty() && !odd_sequence_) {
        state_ = State::kLinuxFunction;
      } else if (byte >= 0x30 && byte <= 0x3F) {
        if (parameters_.size() < kLongestParameters) {
          parameters_ += static_cast<char>(byte);
        } else {
          odd_sequence_ = true;
        }
      } else if (byte == '$' && state_ == State::kCsi) {
        FinishCsi(byte);  // rxvt's shifted keys end with '$'
      } else if (byte >= 0x20 && byte <= 0x2F) {
        odd_sequence_ = true;
      } else if (byte >= 0x40 && byte <= 0x7E) {
        if (state_ == State::kCsi) {
          FinishCsi(byte);
        } else {
          FinishSs3(byte);
        }
      } else if (byte == kEscByte) {
        state_ = State::kEscape;  // the sequence broke off; a new one starts
      } else {
        state_ = State::kGround;
        Ground(byte);
      }
      return;

    case State::kLinuxFunction:
      // The Linux console's F1 to F5: ESC [ [ A to ESC [ [ E.
      state_ = State::kGround;
      if (byte >= 'A' && byte <= 'E') {
        Emit(FunctionKey(byte - 'A' + 1));
      } else if (byte == kEscByte) {
        state_ = State::kEscape;
      }
      return;
  }
}

void KeyDecoder::FinishCsi(std::uint8_t final_byte) {
  state_ = State::kGround;
  // Private parameters (ESC [ < ... for mouse reports, ESC [ ? ... for replies) are no keys.
  if (odd_sequence_ || (!parameters_.empty() && parameters_[0] >= 0x3C)) return;
  const std::vector<int> numbers = Numbers(parameters_);
  switch (final_byte) {
    case '~':
    case '$':
    case '^':
    case '@':
      Emit(TildeKey(numbers[0]));
      return;
    case 'Z':
      Emit(key::kShiftTab);
      return;
    default:
      Emit(CursorKey(final_byte));
  }
}

void KeyDecoder::FinishSs3(std::uint8_t final_byte) {
  state_ = State::kGround;
  if (odd_sequence_) return;
  // The numeric keypad in application mode: ESC O p to ESC O y are the digits.
  if (final_byte >= 'p' && final_byte <= 'y') {
    keypad_form_ = true;
    Emit('0' + (final_byte - 'p'));
    return;
  }
  if (final_byte == 'M' || final_byte == 'X' || (final_byte >= 'j' && final_byte <= 'o')) {
    keypad_form_ = true;
  }
  switch (final_byte) {
    case 'M':
      Emit(key::kEnter);
      return;
    case 'j':
      Emit('*');
      return;
    case 'k':
      Emit('+');
      return;
    case 'l':
      Emit(',');
      return;
    case 'm':
      Emit('-');
      return;
    case 'n':
      Emit('.');
      return;
    case 'o':
      Emit('/');
      return;
    case 'X':
      Emit('=');
      return;
    default:
      Emit(CursorKey(final_byte));
  }
}

void KeyDecoder::Timeout() {
  if (state_ == State::kEscape) Emit(key::kEsc);
  state_ = State::kGround;
}

}  // namespace tly
