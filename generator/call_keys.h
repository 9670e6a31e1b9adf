#pragma once
// The sort keys of a user's last call, made from the texts USERS.BBS holds: the date key
// YYMMDD from MM-DD-YY and the time key HHMM from HH:MM. A text that is not a number gives
// key 0 and the console line "Error at Position: " with where the number went wrong.

#include <cstdint>
#include <string>
#include <string_view>

#include "generator/generator_console.h"

namespace tly {

// The outcome of reading a text as a whole integer.
struct IntegerText {
  std::int32_t value = 0;  // 0 unless the text is valid
  int error_position = 0;  // 0 when valid; else the 1-based position where it fails

  bool Valid() const { return error_position == 0; }
};

// Reads a text as the DOS run-time's Val read an integer: leading spaces are skipped, then an
// optional "+" or "-", then one or more decimal digits up to the end of the text. Anything
// else fails at the first character that does not fit that form; a text that ends before
// its first digit (empty, all spaces, a lone sign) fails just past its end; a value outside
// the signed 32-bit range fails at the digit that takes it out.
IntegerText ParseInteger(std::string_view text);

// "12-31-91" -> "911231": every "-" removed, then the last two characters moved to the front.
std::string DateKeyText(std::string_view last_call_date);
// "09:05" -> "0905": every ":" removed.
std::string TimeKeyText(std::string_view last_call_time);

// The key as a number, with the text's error position when it is not one.
IntegerText DateKeyOf(std::string_view last_call_date);
IntegerText TimeKeyOf(std::string_view last_call_time);

// "Error at Position: 3"
std::string ErrorAtPositionLine(int position);

namespace call_keys_detail {

std::int32_t GeneralDateKey(std::string_view last_call_date, GeneratorConsole& console);
std::uint16_t GeneralTimeKey(std::string_view last_call_time, GeneratorConsole& console);

// The forms the BBS writes are checked a word at a time: the pass checks a date and a time
// for nearly every record, and a character-by-character check costs as much as the rest of
// the record. A form is written with '9' for a digit and any other character for itself. A
// text of the form's length fits it when every byte, ANDed with itself plus 6 at a digit, is
// the character at a non-digit and has the high nibble of '0' at a digit: 0x30 to 0x39 keep
// it, 0x3A to 0x3F carry into 0x40 and lose it, and any other high nibble never ANDs to 3.
// A byte that carries into the next one (0xFA and above) fails itself, so the word fails.
template <std::size_t N>
class WordForm {
  static_assert(N <= 8, "a form fits one 64-bit word");

 public:
  consteval explicit WordForm(const char (&form)[N + 1]) {
    for (std::size_t i = 0; i < N; ++i) {
      const bool digit = form[i] == '9';
      const int shift = static_cast<int>(8 * i);
      mask_ |= std::uint64_t{digit ? 0xF0u : 0xFFu} << shift;
      bits_ |= std::uint64_t{digit ? 0x30u : static_cast<unsigned char>(form[i])} << shift;
      nudge_ |= std::uint64_t{digit ? 0x06u : 0x00u} << shift;
    }
  }

  bool Fits(std::string_view text) const {
    if (text.size() != N) return false;
    const std::uint64_t word = WordOf(text);
    return (word & (word + nudge_) & mask_) == bits_;
  }

  // The text's N bytes, the first character in the lowest byte; the text has N characters.
  static std::uint64_t WordOf(std::string_view text) {
    std::uint64_t word = 0;
#pragma GCC unroll 8  // then the compiler reads the N bytes as one load
    for (std::size_t i = 0; i < N; ++i) {
      word |= std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * i);
    }
    return word;
  }

 private:
  std::uint64_t mask_ = 0;
  std::uint64_t bits_ = 0;
  std::uint64_t nudge_ = 0;
};

inline constexpr WordForm<8> kPlainDate("99-99-99");  // MM-DD-YY
inline constexpr WordForm<5> kPlainTime("99:99");     // HH:MM

// The two-digit numbers of a word that fits a form: the byte of each digit becomes ten times
// it plus the digit after it, all bytes at once (no byte carries into the next, as the low
// nibbles are at most 15 and 15 x 10 + 15 < 256).
inline std::uint64_t DigitPairs(std::uint64_t word) {
  const std::uint64_t nibbles = word & 0x0F0F0F0F0F0F0F0F;
  return nibbles * 10 + (nibbles >> 8);
}

// The two-digit number whose first digit is character `at`.
inline int PairAt(std::uint64_t pairs, int at) {
  return static_cast<int>((pairs >> (8 * at)) & 0xFF);
}

inline bool IsPlainDate(std::string_view d) { return kPlainDate.Fits(d); }
inline bool IsPlainTime(std::string_view t) { return kPlainTime.Fits(t); }

// The keys of texts known to be plain.
inline std::int32_t PlainDateValue(std::string_view d) {
  const std::uint64_t pairs = DigitPairs(kPlainDate.WordOf(d));
  return PairAt(pairs, 6) * 10000 + PairAt(pairs, 0) * 100 + PairAt(pairs, 3);  // YYMMDD
}
inline std::uint16_t PlainTimeValue(std::string_view t) {
  const std::uint64_t pairs = DigitPairs(kPlainTime.WordOf(t));
  return static_cast<std::uint16_t>(PairAt(pairs, 0) * 100 + PairAt(pairs, 3));  // HHMM
}

}  // namespace call_keys_detail

// The keys of the user pass: on a text that is not a number they write the error line at
// the cursor and give 0. The time key keeps the low 16 bits of its number. The forms the BBS
// writes, "MM-DD-YY" and "HH:MM", are read straight from their digits: the same keys the
// general conversion gives them, without building the key texts (inline, as the pass makes
// both keys for nearly every record).
inline std::int32_t DateKey(std::string_view last_call_date, GeneratorConsole& console) {
  using namespace call_keys_detail;
  if (!IsPlainDate(last_call_date)) return GeneralDateKey(last_call_date, console);
  return PlainDateValue(last_call_date);
}

inline std::uint16_t TimeKey(std::string_view last_call_time, GeneratorConsole& console) {
  using namespace call_keys_detail;
  if (!IsPlainTime(last_call_time)) return GeneralTimeKey(last_call_time, console);
  return PlainTimeValue(last_call_time);
}

// Both keys of a last call, made as DateKey and TimeKey make them: any error line is written
// when the keys are made, the date's first. A plain time's key is read from its digits only
// when asked: the last callers table asks for it only on a day it may take.
class LastCallKeys {
 public:
  // The texts outlive the keys.
  LastCallKeys(std::string_view last_call_date, std::string_view last_call_time,
               GeneratorConsole& console)
      : date_(DateKey(last_call_date, console)),
        time_text_(last_call_time),
        plain_time_(call_keys_detail::IsPlainTime(last_call_time)),
        general_time_(plain_time_ ? 0 : call_keys_detail::GeneralTimeKey(last_call_time, console)) {
  }

  std::int32_t Date() const { return date_; }
  std::uint16_t Time() const {
    return plain_time_ ? call_keys_detail::PlainTimeValue(time_text_) : general_time_;
  }

 private:
  std::int32_t date_;
  std::string_view time_text_;
  bool plain_time_;
  std::uint16_t general_time_;
};

}  // namespace tly
