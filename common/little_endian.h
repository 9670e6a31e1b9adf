#pragma once
// Little-endian fields of the board's binary records, read and written at their offsets.

#include <cstdint>
#include <span>

namespace tly {

inline std::uint16_t GetU16(std::span<const std::uint8_t> b, std::size_t offset) {
  return static_cast<std::uint16_t>(b[offset] | (b[offset + 1] << 8));
}

inline std::int16_t GetS16(std::span<const std::uint8_t> b, std::size_t offset) {
  return static_cast<std::int16_t>(GetU16(b, offset));
}

inline std::int32_t GetS32(std::span<const std::uint8_t> b, std::size_t offset) {
  const std::uint32_t v = static_cast<std::uint32_t>(b[offset]) |
                          (static_cast<std::uint32_t>(b[offset + 1]) << 8) |
                          (static_cast<std::uint32_t>(b[offset + 2]) << 16) |
                          (static_cast<std::uint32_t>(b[offset + 3]) << 24);
  return static_cast<std::int32_t>(v);
}

inline void PutU16(std::span<std::uint8_t> b, std::size_t offset, std::uint16_t v) {
  b[offset] = static_cast<std::uint8_t>(v & 0xFF);
  b[offset + 1] = static_cast<std::uint8_t>(v >> 8);
}

inline void PutS32(std::span<std::uint8_t> b, std::size_t offset, std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) b[offset + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace tly
