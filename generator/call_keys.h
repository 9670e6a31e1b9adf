#pragma once
// The sort keys of a user's last call, made from the texts USERS.BBS holds: the date key
// YYMMDD from MM-DD-YY and the time key HHMM from HH:MM. A text that is not a number gives
// key 0 and the console line "Error at Position: " with where the number went wrong.

#include <bit>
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

// The forms the BBS writes, "MM-DD-YY" and "HH:MM", read straight from their characters
// packed into a word (character i in bits 8i to 8i + 7; the time's bytes past its 5 ignored):
// the same keys as DateKeyOf and TimeKeyOf, at a fraction of their cost, for the user pass
// needs them for nearly every record. False when the text is not in that form.
inline bool PlainDateKey(std::uint64_t text, std::int32_t& key);
inline bool PlainTimeKey(std::uint64_t text, std::uint16_t& key);
// The same in parts: whether a text has the form, and its key when it has.
constexpr bool IsPlainDate(std::uint64_t text);
constexpr bool IsPlainTime(std::uint64_t text);
constexpr std::int32_t PlainDateValue(std::uint64_t text);
constexpr std::uint16_t PlainTimeValue(std::uint64_t text);
// Plain dates in the order of their keys without making the keys: the characters taken
// year, month, day. PlainDateOrderOfKey gives the same for a date key of 0 to 999999.
constexpr std::uint64_t PlainDateOrder(std::uint64_t text);
constexpr std::uint64_t PlainDateOrderOfKey(std::int32_t key);

// "Error at Position: 3"
std::string ErrorAtPositionLine(int position);

// The keys of the user pass: on a text that is not a number they write the error line at
// the cursor and give 0. The time key keeps the low 16 bits of its number.
std::int32_t DateKey(std::string_view last_call_date, GeneratorConsole& console);
std::uint16_t TimeKey(std::string_view last_call_time, GeneratorConsole& console);

namespace call_keys_detail {

inline constexpr std::uint64_t kOnes = 0x0101010101010101;

// Whether the bytes under `digits` (0x80 in each such byte) are "0" to "9" and the bytes
// under `separators` (0xFF in each) equal those of `separator_bytes`.
constexpr bool HasForm(std::uint64_t text, std::uint64_t digits, std::uint64_t separators,
                       std::uint64_t separator_bytes) {
  const std::uint64_t x = text ^ (kOnes * 0x30);                // a digit becomes 0 to 9
  const std::uint64_t t = (x & (kOnes * 0x7F)) + kOnes * 0x76;  // bit 7 set from 10 up
  return ((x | t) & digits) == 0 && (text & separators) == separator_bytes;
}

// The two-digit numbers of a text in the plain form, each in the byte of its first digit:
// with every digit 0 to 9 (the rest masked off), ten times each byte plus the next cannot
// carry from byte to byte.
constexpr std::uint64_t Pairs(std::uint64_t text, std::uint64_t digits) {
  const std::uint64_t x = (text ^ (kOnes * 0x30)) & (digits >> 7) * 0x0F;
  return x * 10 + (x >> 8);
}

constexpr int Byte(std::uint64_t word, int i) { return static_cast<int>((word >> (8 * i)) & 0xFF); }

constexpr std::uint64_t ByteSwap(std::uint64_t v) {
#if defined(__GNUC__) || defined(__clang__)
  return __builtin_bswap64(v);  // one instruction
#else
  v = ((v & 0x00FF00FF00FF00FF) << 8) | ((v >> 8) & 0x00FF00FF00FF00FF);
  v = ((v & 0x0000FFFF0000FFFF) << 16) | ((v >> 16) & 0x0000FFFF0000FFFF);
  return (v << 32) | (v >> 32);
#endif
}

inline constexpr std::uint64_t kDateDigits = 0x8080008080008080;  // MM-DD-YY
inline constexpr std::uint64_t kTimeDigits = 0x0000008080008080;  // HH:MM

}  // namespace call_keys_detail

constexpr bool IsPlainDate(std::uint64_t text) {
  return call_keys_detail::HasForm(text, call_keys_detail::kDateDigits, 0x0000FF0000FF0000,
                                   0x00002D00002D0000);
}

constexpr bool IsPlainTime(std::uint64_t text) {
  return call_keys_detail::HasForm(text, call_keys_detail::kTimeDigits, 0x0000000000FF0000,
                                   0x00000000003A0000);
}

constexpr std::int32_t PlainDateValue(std::uint64_t text) {
  using namespace call_keys_detail;
  const std::uint64_t p = Pairs(text, kDateDigits);
  return Byte(p, 6) * 10000 + Byte(p, 0) * 100 + Byte(p, 3);  // YY, MM, DD
}

constexpr std::uint16_t PlainTimeValue(std::uint64_t text) {
  using namespace call_keys_detail;
  const std::uint64_t p = Pairs(text, kTimeDigits);
  return static_cast<std::uint16_t>(Byte(p, 0) * 100 + Byte(p, 3));  // HH, MM
}

inline bool PlainDateKey(std::uint64_t text, std::int32_t& key) {
  if (!IsPlainDate(text)) return false;
  key = PlainDateValue(text);
  return true;
}

inline bool PlainTimeKey(std::uint64_t text, std::uint16_t& key) {
  if (!IsPlainTime(text)) return false;
  key = PlainTimeValue(text);
  return true;
}

constexpr std::uint64_t PlainDateOrder(std::uint64_t text) {
  // Characters M M - D D - Y Y, first in the low byte: with the bytes reversed and turned
  // by two, Y Y M M - D D - from the high byte down; the separators are the same in all.
  return std::rotr(call_keys_detail::ByteSwap(text), 16);
}

constexpr std::uint64_t PlainDateOrderOfKey(std::int32_t key) {
  const int year = key / 10000, month = key / 100 % 100, day = key % 100;
  const auto c = [](int digit, int place) {
    return static_cast<std::uint64_t>('0' + digit) << (8 * place);
  };
  const std::uint64_t text = c(month / 10, 0) | c(month % 10, 1) | c(day / 10, 3) | c(day % 10, 4) |
                             c(year / 10, 6) | c(year % 10, 7) | 0x00002D00002D0000;
  return PlainDateOrder(text);
}

}  // namespace tly
