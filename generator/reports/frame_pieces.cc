/*
 * Builds the fixed strings of the report frame and hands them out by reference. MakeFramePieces
 * joins a palette's colour codes with the border characters, leaving long runs to AppendRun, and
 * FramePiecesOf keeps the three results for the rest of the program.
 */
#include "generator/reports/frame_pieces.h"

#include <array>
#include <cstddef>

#include "generator/reports/colour_palette.h"

namespace tly {
namespace {

using namespace frame_char;

FramePieces MakeFramePieces(Encoding encoding) {
  const EncodingModes modes = ModesOf(encoding);
  const ColourPalette& p = PaletteOf(encoding);
  const bool avatar = modes.AvatarMode;
  FramePieces f;
  f.shadow_end = p.ShadowColour + kShadow + kShadow + "\r\n";
  f.line_end = p.FrameColour + ' ' + kVertical + f.shadow_end;
  // The shadow colour comes first because its ANSI code starts with a reset, which ends the leader
  // line's blinking before the border is drawn.
  f.body_end = p.ShadowColour + f.line_end;

  f.top = p.ScreenStart + p.FrameColour + kTopLeft;
  AppendRun(f.top, avatar, kDouble, 61);
  f.top += std::string{kTopRight} + "\r\n";

  f.banner = p.FrameColour + kVertical + ' ' + p.BannerColour + "TLY 1.00    " +
             std::string(kBannerCredit) + p.FrameColour + kVertical + f.shadow_end;
  f.banner += p.FrameColour + kVertical;
  AppendRun(f.banner, avatar, kSingle, 61);
  f.banner += kVertical + f.shadow_end;

  f.bottom = p.FrameColour + kBottomLeft;
  AppendRun(f.bottom, avatar, kDouble, 61);
  // Two blanks shift the shadow line right under the box, which is 63 columns wide.
  f.bottom += kBottomRight + f.shadow_end + "  ";
  AppendRun(f.bottom, avatar, kShadow, 63);
  // The BBS waits for Enter, then clears the screen (0x01 0x0C).
  f.bottom += "\r\n\r\n" + p.PromptColour + std::string(18, ' ') + "Press [" + p.PromptKeyColour +
              "ENTER" + p.PromptColour + "] to continue." + "\x01\x0c" + "\r\n";
  return f;
}

}  // namespace

void AppendRun(std::string& out, bool avatar, char ch, int count) {
  if (avatar) {
    // Five bytes for any count, which must fit in one byte: 61 times 0xCD becomes 16 19 01 CD 3D.
    out += {'\x16', '\x19', '\x01', ch, static_cast<char>(count)};
  } else {
    out.append(count, ch);
  }
}

const FramePieces& FramePiecesOf(Encoding encoding) {
  // Indexed by the enum's value, so the order must match Encoding.
  static const std::array<FramePieces, 3> kPieces = {MakeFramePieces(Encoding::kAsc),
                                                     MakeFramePieces(Encoding::kAns),
                                                     MakeFramePieces(Encoding::kAvt)};
  return kPieces[static_cast<std::size_t>(encoding)];
}

}  // namespace tly
