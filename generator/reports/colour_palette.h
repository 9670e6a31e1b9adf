#pragma once
// The ten colour strings the report writers put at fixed places of every screen, filled for
// the current encoding. In plain text every one is empty.

#include <string>

#include "generator/reports/encoding.h"

namespace tly {

struct ColourPalette {
  std::string FrameColour;      // box lines and borders: white on blue
  std::string TitleColour;      // title line text: light green on blue
  std::string BannerColour;     // banner line text: light red on blue
  std::string HeadingColour;    // column headers and headings: light green on blue
  std::string BodyColour;       // body lines: light cyan on blue
  std::string LeaderColour;     // first entry of a ranked list
  std::string ShadowColour;     // the shadow: blue on black
  std::string PromptColour;     // pause prompt: cyan on black
  std::string PromptKeyColour;  // the key inside the prompt: yellow on black
  std::string ScreenStart;      // first bytes of every file

  bool operator==(const ColourPalette&) const = default;
};

// Every entry for the encoding: the ANSI leader blinks through its own prefix, the AVATAR one
// is yellow and gets its blink from the ranked-list line start.
ColourPalette MakePalette(const EncodingModes& modes);
// The encoding's palette, the same every time: made once, at its first use.
const ColourPalette& PaletteOf(Encoding encoding);

}  // namespace tly
