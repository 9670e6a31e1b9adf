#include "generator/reports/board_text.h"

namespace tly {

std::string BoardText(std::string_view text) {
  std::string safe(text);
  for (char& ch : safe) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x20 || byte == 0x7F) ch = ' ';
  }
  return safe;
}

}  // namespace tly
