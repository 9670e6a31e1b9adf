/*
 * Blanks control bytes one for one, in place or on a copy.
 */
#include "generator/reports/board_text.h"

namespace tly {

void MakeBoardText(std::span<char> text) {
  for (char& ch : text) {
    // Unsigned, because where char is signed 0x80 and above would compare as below 0x20.
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x20 || byte == 0x7F) ch = ' ';
  }
}

std::string BoardText(std::string_view text) {
  std::string safe(text);
  MakeBoardText(safe);
  return safe;
}

}  // namespace tly
