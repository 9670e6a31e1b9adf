/*
 * Counts leading bytes unsigned, so 0x80 and above also count as characters.
 */
#include "viewer/character_run.h"

namespace tly {

std::size_t CharacterRun(std::string_view bytes) {
  std::size_t n = 0;
  while (n < bytes.size() && static_cast<unsigned char>(bytes[n]) >= 0x20) ++n;
  return n;
}

}  // namespace tly
