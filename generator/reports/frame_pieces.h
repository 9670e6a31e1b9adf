#pragma once
// The parts of the report frame that are the same on every screen of an encoding: the top
// border, the banner, the line ends and the close. Each encoding's are made once, from its
// palette, so that writing a screen mostly copies them.

#include <string>
#include <string_view>

#include "generator/reports/encoding.h"

namespace tly {

// The 48 characters after "TLY 1.00" and four blanks in every banner.
inline constexpr std::string_view kBannerCredit =
    "Caller statistics for your bulletin board system";

// Code page 437 bytes of the frame.
namespace frame_char {
inline constexpr char kTopLeft = '\xd5';      // ╒
inline constexpr char kTopRight = '\xb8';     // ╕
inline constexpr char kBottomLeft = '\xd4';   // ╘
inline constexpr char kBottomRight = '\xbe';  // ╛
inline constexpr char kDouble = '\xcd';       // ═
inline constexpr char kSingle = '\xc4';       // ─
inline constexpr char kVertical = '\xb3';     // │
inline constexpr char kShadow = '\xb0';       // ░
}  // namespace frame_char

struct FramePieces {
  std::string top;         // the screen's start and its top border line
  std::string banner;      // the banner line and the separator under it
  std::string shadow_end;  // the shadow colour, the two shadow characters and the line end
  std::string line_end;    // the frame colour, a blank and the right border, then shadow_end
  std::string body_end;    // the shadow colour, then line_end
  std::string bottom;      // the bottom of the box, the shadow line and the pause prompt
};

// The pieces of the encoding.
const FramePieces& FramePiecesOf(Encoding encoding);

// n copies of one character added to `out`: written out in ASC and ANS, as the AVATAR
// repeat-pattern command in AVT.
void AppendRun(std::string& out, bool avatar, char ch, int count);

}  // namespace tly
