#include "generator/reports/number_format.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace tly {
namespace {

// Products of a 64-bit sum and a 16-bit scale need more than 64 bits to stay exact.
__extension__ typedef unsigned __int128 Wide;

Wide Magnitude(std::int64_t v) {
  return v < 0 ? Wide(0) - Wide(v) : Wide(v);  // also right for the most negative value
}

std::string Decimal(Wide v) {
  std::string digits;
  do {
    digits += static_cast<char>('0' + static_cast<int>(v % 10));
    v /= 10;
  } while (v != 0);
  std::reverse(digits.begin(), digits.end());
  return digits;
}

// The hundredths of a quotient as a digit text of at least three characters, padded to
// width - 1, with the point before the last two digits as far as `width` allows.
std::string Hundredths(Wide q, int width) {
  std::string text = Decimal(q);
  if (text.size() < 3) text.insert(0, 3 - text.size(), '0');
  text = PadLeft(text, width - 1);
  const std::size_t point = text.size() - 2;                  // index the point takes
  if (point >= static_cast<std::size_t>(width)) return text;  // no room even for the point
  text.insert(point, 1, '.');
  if (text.size() > static_cast<std::size_t>(width)) text.resize(width);
  return text;
}

struct Quotient {
  bool defined;   // false for a zero divisor
  bool negative;  // the rounded figure is below zero
  Wide hundredths;
};

// dividend / divisor x scale, rounded to the nearest integer, halves away from zero.
Quotient Divide(std::int64_t dividend, std::int64_t divisor, std::int64_t scale) {
  if (divisor == 0) return Quotient{false, false, 0};
  const Wide n = Magnitude(dividend) * Magnitude(scale);
  const Wide d = Magnitude(divisor);
  const Wide q = (2 * n + d) / (2 * d);
  const bool negative = q != 0 && ((dividend < 0) != (divisor < 0)) != (scale < 0);
  return Quotient{true, negative, q};
}

// The figure of a quotient before its final alignment; a zero divisor gives "0.00" over a
// zero dividend and "n/a" otherwise.
std::string Figure(const Quotient& q, std::int64_t dividend, int width) {
  if (!q.defined) return dividend == 0 ? "0.00" : "n/a";
  std::string text = Hundredths(q.hundredths, width);
  text.erase(0, text.find_first_not_of(' '));
  // A negative figure is the minus sign before the figure of its absolute value.
  if (q.negative) text.insert(0, 1, '-');
  return text;
}

}  // namespace

std::string PadLeft(std::string_view text, int width) {
  std::string out;
  if (width > 0 && text.size() < static_cast<std::size_t>(width)) {
    out.assign(width - text.size(), ' ');
  }
  out += text;
  return out;
}

std::string PadRight(std::string_view text, int width) {
  std::string out(text);
  if (width > 0 && out.size() < static_cast<std::size_t>(width)) out.resize(width, ' ');
  return out;
}

std::string PaddedNumber(std::int64_t value, int width) {
  std::string out;
  AppendPaddedNumber(out, value, width);
  return out;
}

void AppendPaddedNumber(std::string& out, std::int64_t value, int width) {
  char digits[24];
  const std::size_t size =
      static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
  if (width > 0 && size < static_cast<std::size_t>(width)) out.append(width - size, ' ');
  out.append(digits, size);
}

std::string PerUserText(std::int64_t value, std::int64_t user_count, int width,
                        std::int64_t scale) {
  return PadLeft(Figure(Divide(value, user_count, scale), value, width), width);
}

std::string RatioText(std::int64_t a, std::int64_t b, int width) {
  return PadRight(Figure(Divide(a, b, 100), a, width), width - 1);
}

std::optional<std::int64_t> QuotientHundredths(std::int64_t dividend, std::int64_t divisor,
                                               std::int64_t scale) {
  const Quotient q = Divide(dividend, divisor, scale);
  if (!q.defined) {
    if (dividend == 0) return 0;
    return std::nullopt;
  }
  constexpr Wide kMax = static_cast<Wide>(std::numeric_limits<std::int64_t>::max());
  if (!q.negative)
    return q.hundredths > kMax ? std::numeric_limits<std::int64_t>::max()
                               : static_cast<std::int64_t>(q.hundredths);
  return q.hundredths > kMax ? std::numeric_limits<std::int64_t>::min()
                             : -static_cast<std::int64_t>(q.hundredths);
}

}  // namespace tly
