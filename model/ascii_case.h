#pragma once
// Upper case as DOS names and the editor's upper-case fields know it: the letters a to z only;
// every other byte, the code page 437 letters included, stays as it is.

#include <string>
#include <string_view>

namespace tly {

constexpr char AsciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string AsciiUpperCase(std::string_view text);

}  // namespace tly
