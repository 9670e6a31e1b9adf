/*
 * Upper-cases a copy byte by byte, so the length never changes.
 */
#include "model/ascii_case.h"

namespace tly {

std::string AsciiUpperCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = AsciiUpper(c);
  return result;
}

}  // namespace tly
