/*
 * Pins the exact bytes of every palette entry in the two coloured encodings, and the emptiness of
 * all of them in plain text. A table pairs each member with its expected strings, and one loop
 * compares both palettes against it.
 */
#include "generator/reports/colour_palette.h"

#include <gtest/gtest.h>

#include <string>

namespace tly {
namespace {

// Each entry with its ANS and AVT content; the ANS leader blinks through its own prefix, the
// AVT one is yellow and does not blink by itself.
struct EntryCase {
  const char* name;
  // A pointer to member, so one row can read the same entry from either palette.
  std::string ColourPalette::*entry;
  std::string ans, avt;
};
// The last AVT byte of a colour is background times 16 plus foreground: the frame, 15 on 1, gives
// 16 + 15 = 0x1f, and the shadow, 1 on 0, gives 0x01.
const EntryCase kEntries[] = {
    {"FrameColour", &ColourPalette::FrameColour, "\x1b[1;37;44m", "\x16\x01\x1f"},
    {"TitleColour", &ColourPalette::TitleColour, "\x1b[1;32;44m", "\x16\x01\x1a"},
    {"BannerColour", &ColourPalette::BannerColour, "\x1b[1;31;44m", "\x16\x01\x1c"},
    {"HeadingColour", &ColourPalette::HeadingColour, "\x1b[1;32;44m", "\x16\x01\x1a"},
    {"BodyColour", &ColourPalette::BodyColour, "\x1b[1;36;44m", "\x16\x01\x1b"},
    {"LeaderColour", &ColourPalette::LeaderColour,
     "\x1b\x5b\x35\x6d\x1b\x5b\x31\x3b\x33\x36\x3b\x34\x34\x6d", "\x16\x01\x1e"},
    {"ShadowColour", &ColourPalette::ShadowColour, "\x1b[0;34;40m", std::string("\x16\x01\x01")},
    {"PromptColour", &ColourPalette::PromptColour, "\x1b[0;36;40m", std::string("\x16\x01\x03")},
    {"PromptKeyColour", &ColourPalette::PromptKeyColour, "\x1b[1;33;40m",
     std::string("\x16\x01\x0e")},
    {"ScreenStart", &ColourPalette::ScreenStart, "\x05\x0c", "\x05\x0c"},
};

TEST(ColourPaletteTest, AnsiAndAvatarEntries) {
  const ColourPalette ans = MakePalette(ModesOf(Encoding::kAns));
  const ColourPalette avt = MakePalette(ModesOf(Encoding::kAvt));
  for (const EntryCase& c : kEntries) {
    EXPECT_EQ(ans.*c.entry, c.ans) << c.name;
    EXPECT_EQ(avt.*c.entry, c.avt) << c.name;
  }
}

// Compares whole palettes, so a newly added entry is covered here by itself, while the coloured
// test needs a new row for it.
TEST(ColourPaletteTest, PlainTextHasEveryEntryEmpty) {
  EXPECT_EQ(MakePalette(ModesOf(Encoding::kAsc)), ColourPalette{});
}

}  // namespace
}  // namespace tly
