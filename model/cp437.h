#pragma once
// Code page 437, the character set of the board's screens and of our own console.

#include <cstdint>
#include <string>
#include <string_view>

namespace tly {

// The Unicode code point that shows the code page 437 byte `ch` on a modern terminal.
// Control bytes 1 to 31 and 127 map to their graphic glyphs (0x0F is the sun, 0x10 the arrow).
char32_t Cp437ToUnicode(std::uint8_t ch);

// The text as UTF-8, byte by byte through Cp437ToUnicode (0x00 becomes a space).
std::string Cp437ToUtf8(std::string_view cp437);

// One code point as UTF-8.
std::string Utf8Encode(char32_t code_point);

}  // namespace tly
