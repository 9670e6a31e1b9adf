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

// Rare on a real board: marked cold, so the user pass's loop keeps its registers for the
// plain forms.
[[gnu::cold]] std::int32_t GeneralDateKey(std::string_view last_call_date,
                                          GeneratorConsole& console);
[[gnu::cold]] std::uint16_t GeneralTimeKey(std::string_view last_call_time,
                                           GeneratorConsole& console);

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The two-digit number whose first digit is character `at`.
constexpr int TwoDigits(std::string_view text, std::size_t at) {
  return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

// "MM-DD-YY" and "HH:MM", the forms the BBS writes: two digits, the separator, two digits...
constexpr bool IsPlainDate(std::string_view d) {
  return d.size() == 8 && IsDigit(d[0]) && IsDigit(d[1]) && d[2] == '-' && IsDigit(d[3]) &&
         IsDigit(d[4]) && d[5] == '-' && IsDigit(d[6]) && IsDigit(d[7]);
}
constexpr bool IsPlainTime(std::string_view t) {
  return t.size() == 5 && IsDigit(t[0]) && IsDigit(t[1]) && t[2] == ':' && IsDigit(t[3]) &&
         IsDigit(t[4]);
}

// The keys of texts known to be plain.
constexpr std::int32_t PlainDateValue(std::string_view d) {
  return TwoDigits(d, 6) * 10000 + TwoDigits(d, 0) * 100 + TwoDigits(d, 3);  // YYMMDD
}
constexpr std::uint16_t PlainTimeValue(std::string_view t) {
  return static_cast<std::uint16_t>(TwoDigits(t, 0) * 100 + TwoDigits(t, 3));  // HHMM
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
  // The texts outlive the keys. Made for nearly every record, so kept in the pass's loop.
  [[gnu::always_inline]] LastCallKeys(std::string_view last_call_date,
                                      std::string_view last_call_time, GeneratorConsole& console)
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
