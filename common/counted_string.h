#pragma once
// The counted string of the board's files: capacity N, stored in N + 1 bytes, a length byte
// followed by the text. Held in memory the same way and compared whole, case-sensitively.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace tly {

template <std::size_t N>
struct CountedString {
  static_assert(N >= 1 && N <= 255);
  static constexpr std::size_t kCapacity = N;
  static constexpr std::size_t kStoredSize = N + 1;

  std::uint8_t length = 0;
  std::array<char, N> text{};

  CountedString() = default;
  // The text cut to the capacity.
  CountedString(std::string_view s) { Assign(s); }  // NOLINT: a text converts naturally

  void Assign(std::string_view s) {
    length = static_cast<std::uint8_t>(std::min(s.size(), N));
    text.fill(0);
    // An empty view may carry no pointer at all, which memcpy may not be given.
    std::copy_n(s.data(), length, text.data());
  }

  std::string_view View() const { return std::string_view(text.data(), length); }
  std::string Str() const { return std::string(View()); }
  bool Empty() const { return length == 0; }

  // Whole counted strings: same length and the same text; bytes behind the text do not count.
  bool operator==(const CountedString& other) const { return View() == other.View(); }

  // Decodes a stored field of N + 1 bytes. A length byte above N reads as N: nothing is ever
  // read past the field.
  static CountedString Decode(std::span<const std::uint8_t> field) {
    CountedString s;
    if (field.empty()) return s;
    const std::size_t available = std::min(field.size() - 1, N);
    s.length = static_cast<std::uint8_t>(std::min<std::size_t>(field[0], available));
    std::memcpy(s.text.data(), field.data() + 1, s.length);
    return s;
  }

  // Encodes into a field of N + 1 bytes; the bytes behind the text are written as zeros.
  void Encode(std::span<std::uint8_t> field) const {
    std::fill(field.begin(), field.begin() + kStoredSize, 0);
    field[0] = length;
    std::memcpy(field.data() + 1, text.data(), length);
  }
};

}  // namespace tly
