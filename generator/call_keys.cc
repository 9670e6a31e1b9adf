/*
 * Turns the texts of a last call's date and time into numeric sort keys. A text is first stripped
 * of its separators, and a date also rearranged, then read as a whole integer. Reading needs no
 * console: DateKeyOf and TimeKeyOf hand back the error position, and DateKey and TimeKey add the
 * error line and the 0 on top of them.
 */
#include "generator/call_keys.h"

#include <algorithm>
#include <limits>

namespace tly {

IntegerText ParseInteger(std::string_view text) {
  // Adds 1 to the index, so a failure at the first character gives 1 and never the 0 that marks a
  // valid number.
  const auto fail_at = [](std::size_t index) {
    return IntegerText{0, static_cast<int>(index) + 1};
  };
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // No digit before the end: the number is missing just past the text.
  if (i == text.size()) return fail_at(text.size());
  // Accumulated as a magnitude so that -2147483648 is still in range.
  const std::int64_t limit =
      negative ? -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min())
               : std::numeric_limits<std::int32_t>::max();
  std::int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return fail_at(i);
    magnitude = magnitude * 10 + (c - '0');
    // Checked after each digit, so the magnitude stays near ten times the limit at most and cannot
    // overflow 64 bits, however many digits follow.
    if (magnitude > limit) return fail_at(i);
  }
  return IntegerText{static_cast<std::int32_t>(negative ? -magnitude : magnitude), 0};
}

std::string DateKeyText(std::string_view last_call_date) {
  std::string digits;
  for (char c : last_call_date) {
    if (c != '-') digits.push_back(c);
  }
  // A text of fewer than two characters moves whole, so "5" stays "5" and the subtraction below
  // cannot wrap.
  const std::size_t moved = std::min<std::size_t>(2, digits.size());
  return digits.substr(digits.size() - moved) + digits.substr(0, digits.size() - moved);
}

std::string TimeKeyText(std::string_view last_call_time) {
  std::string digits;
  for (char c : last_call_time) {
    if (c != ':') digits.push_back(c);
  }
  return digits;
}

IntegerText DateKeyOf(std::string_view last_call_date) {
  return ParseInteger(DateKeyText(last_call_date));
}

IntegerText TimeKeyOf(std::string_view last_call_time) {
  return ParseInteger(TimeKeyText(last_call_time));
}

std::string ErrorAtPositionLine(int position) {
  return "Error at Position: " + std::to_string(position);
}

namespace {

std::int32_t KeyOrReport(const IntegerText& key, GeneratorConsole& console) {
  if (key.Valid()) return key.value;
  console.CursorLine(ErrorAtPositionLine(key.error_position), Attr(11, 0));
  return 0;
}

}  // namespace

std::int32_t DateKey(std::string_view last_call_date, GeneratorConsole& console) {
  return KeyOrReport(DateKeyOf(last_call_date), console);
}

std::uint16_t TimeKey(std::string_view last_call_time, GeneratorConsole& console) {
  // A negative number wraps here: "-1:00" is read as -100 and kept as 65436.
  return static_cast<std::uint16_t>(KeyOrReport(TimeKeyOf(last_call_time), console));
}

}  // namespace tly
