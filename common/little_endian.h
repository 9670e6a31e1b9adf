#pragma once
// Little-endian fields of the board's binary records, read and written at their offsets.

#include <bit>
#include <cstdint>
#include <cstring>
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

// Eight bytes as one word, for what looks at several bytes at once (the user pass's check of
// the last call, the history's fingerprints): one load, put in little-endian order where the
// machine's is not.
inline std::uint64_t GetU64(std::span<const std::uint8_t> b, std::size_t offset) {
  std::uint64_t v;
  std::memcpy(&v, b.subspan(offset, 8).data(), 8);
  if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
  return v;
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
