#pragma once
// Record bytes set by hand for the record tests: a counted string's length byte and text, and
// little-endian numbers, at the offsets the layouts give, without the encoders under test.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tly::record_test {

using Bytes = std::vector<std::uint8_t>;

inline void PutText(Bytes& b, std::size_t offset, std::string_view text) {
  b[offset] = static_cast<std::uint8_t>(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) b[offset + 1 + i] = text[i];
}

inline void Put16(Bytes& b, std::size_t offset, std::uint16_t v) {
  b[offset] = static_cast<std::uint8_t>(v);
  b[offset + 1] = static_cast<std::uint8_t>(v >> 8);
}

}  // namespace tly::record_test
