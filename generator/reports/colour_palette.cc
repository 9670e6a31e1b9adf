/*
 * Builds the colour strings from an encoding's modes and keeps one finished palette per encoding
 * for the report writers to share.
 */
#include "generator/reports/colour_palette.h"

#include <array>
#include <cstddef>

namespace tly {

ColourPalette MakePalette(const EncodingModes& modes) {
  // With neither mode on, ScreenStart stays empty too, so a plain file begins directly with its
  // text.
  if (!modes.AnsiMode && !modes.AvatarMode) return ColourPalette{};
  ColourPalette p;
  p.FrameColour = ColourCode(modes, 15, 1);
  p.TitleColour = ColourCode(modes, 10, 1);
  p.BannerColour = ColourCode(modes, 12, 1);
  p.HeadingColour = ColourCode(modes, 10, 1);
  p.BodyColour = ColourCode(modes, 11, 1);
  p.LeaderColour = modes.AvatarMode ? ColourCode(modes, 14, 1)
                                    : std::string("\x1b[5m") + ColourCode(modes, 11, 1);
  p.ShadowColour = ColourCode(modes, 1, 0);
  p.PromptColour = ColourCode(modes, 3, 0);
  p.PromptKeyColour = ColourCode(modes, 14, 0);
  p.ScreenStart = "\x05\x0c";
  return p;
}

const ColourPalette& PaletteOf(Encoding encoding) {
  // Indexed by the numeric value of Encoding, so the order here must follow that enum.
  static const std::array<ColourPalette, 3> kPalettes = {MakePalette(ModesOf(Encoding::kAsc)),
                                                         MakePalette(ModesOf(Encoding::kAns)),
                                                         MakePalette(ModesOf(Encoding::kAvt))};
  return kPalettes[static_cast<std::size_t>(encoding)];
}

}  // namespace tly
