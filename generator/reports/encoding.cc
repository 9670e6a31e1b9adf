#include "generator/reports/encoding.h"

namespace tly {
namespace {

// PC colour order (blue = 1, red = 4) onto the ANSI colour order (red = 1, blue = 4).
constexpr std::array<char, 8> kAnsiColour = {'0', '4', '2', '6', '1', '5', '3', '7'};

}  // namespace

std::string_view Extension(Encoding encoding) {
  switch (encoding) {
    case Encoding::kAsc:
      return ".ASC";
    case Encoding::kAns:
      return ".ANS";
    case Encoding::kAvt:
      return ".AVT";
  }
  return "";
}

EncodingModes ModesOf(Encoding encoding) {
  return EncodingModes{encoding == Encoding::kAns, encoding == Encoding::kAvt};
}

std::string ColourCode(const EncodingModes& modes, int foreground, int background) {
  if (modes.AvatarMode) {
    return std::string{'\x16', '\x01', static_cast<char>(background * 16 + foreground)};
  }
  if (modes.AnsiMode) {
    // A normal foreground resets first (parameter 0, which also ends a blink); a bright one
    // only sets bold and leaves an earlier blink in force.
    std::string code = "\x1b[";
    code += foreground >= 8 ? "1;3" : "0;3";
    code += kAnsiColour[foreground & 7];
    code += ";4";
    code += kAnsiColour[background & 7];
    code += 'm';
    return code;
  }
  return "";
}

}  // namespace tly
