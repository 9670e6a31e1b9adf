#pragma once
// The three encodings of a statistic screen and the colour code of each: an ANSI SGR sequence,
// an AVATAR/0 set-attribute command, or nothing for plain text.

#include <array>
#include <string>
#include <string_view>

namespace tly {

enum class Encoding { kAsc, kAns, kAvt };

// The order in which every report is written.
inline constexpr std::array<Encoding, 3> kEncodings = {Encoding::kAsc, Encoding::kAns,
                                                       Encoding::kAvt};

// ".ASC", ".ANS" or ".AVT".
std::string_view Extension(Encoding encoding);

// The current encoding as the colour-code builder reads it: ASC has both flags off.
struct EncodingModes {
  bool AnsiMode = false;
  bool AvatarMode = false;
};

EncodingModes ModesOf(Encoding encoding);

// The bytes that switch to foreground 0..15 on background 0..7 in the current encoding.
// AVATAR wins when both flags are set.
std::string ColourCode(const EncodingModes& modes, int foreground, int background);

}  // namespace tly
