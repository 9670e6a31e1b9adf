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
// At most 8 characters in, so the key text fits a small fixed buffer.
std::string DateKeyText(std::string_view last_call_date);
// "09:05" -> "0905": every ":" removed.
std::string TimeKeyText(std::string_view last_call_time);

// The key as a number, with the text's error position when it is not one.
IntegerText DateKeyOf(std::string_view last_call_date);
IntegerText TimeKeyOf(std::string_view last_call_time);

// "Error at Position: 3"
std::string ErrorAtPositionLine(int position);

// The keys of the user pass: on a text that is not a number they write the error line at
// the cursor and give 0. The time key keeps the low 16 bits of its number.
std::int32_t DateKey(std::string_view last_call_date, GeneratorConsole& console);
std::uint16_t TimeKey(std::string_view last_call_time, GeneratorConsole& console);

}  // namespace tly
