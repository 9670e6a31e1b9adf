#pragma once
// Figures and texts in the fixed fields of the screens: padded, never cut (a longer figure
// pushes the rest of its line right), averages and ratios with two decimals.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tly {

// The text with blanks in front (PadLeft) or behind (PadRight) up to the width; a longer text
// stays whole.
std::string PadLeft(std::string_view text, int width);
std::string PadRight(std::string_view text, int width);
// A whole number in decimal ("-" for a negative one), padded on the left; AppendPaddedNumber
// adds it to `out`, for a text being built.
std::string PaddedNumber(std::int64_t value, int width);
void AppendPaddedNumber(std::string& out, std::int64_t value, int width);

// value / user_count x scale with two decimals, right-aligned in `width` characters
// (scale 100: an average per user, scale 10000: a percentage of the users). Rounded from the
// exact quotient, halves away from zero.
std::string PerUserText(std::int64_t value, std::int64_t user_count, int width, std::int64_t scale);

// a / b with two decimals, left-aligned in width - 1 characters.
std::string RatioText(std::int64_t a, std::int64_t b, int width);

// The figure those texts show, in whole hundredths: dividend / divisor x scale rounded as they
// round it. A zero divisor gives 0 over a zero dividend ("0.00") and nothing otherwise ("n/a").
// A figure beyond 64 bits is held at the nearest 64-bit end.
std::optional<std::int64_t> QuotientHundredths(std::int64_t dividend, std::int64_t divisor,
                                               std::int64_t scale);

}  // namespace tly
