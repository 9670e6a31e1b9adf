#include "generator/reports/colour_palette.h"

#include <gtest/gtest.h>

namespace tly {
namespace {

TEST(ColourPaletteTest, AnsiEntries) {
  const ColourPalette p = MakePalette(ModesOf(Encoding::kAns));
  EXPECT_EQ(p.FrameColour, "\x1b[1;37;44m");
  EXPECT_EQ(p.TitleColour, "\x1b[1;32;44m");
  EXPECT_EQ(p.BannerColour, "\x1b[1;31;44m");
  EXPECT_EQ(p.HeadingColour, "\x1b[1;32;44m");
  EXPECT_EQ(p.BodyColour, "\x1b[1;36;44m");
  EXPECT_EQ(p.LeaderColour,
            std::string("\x1b\x5b\x35\x6d\x1b\x5b\x31\x3b\x33\x36\x3b\x34\x34\x6d"));
  EXPECT_EQ(p.ShadowColour, "\x1b[0;34;40m");
  EXPECT_EQ(p.PromptColour, "\x1b[0;36;40m");
  EXPECT_EQ(p.PromptKeyColour, "\x1b[1;33;40m");
  EXPECT_EQ(p.ScreenStart, "\x05\x0c");
}

TEST(ColourPaletteTest, AvatarEntriesWithAYellowLeaderThatDoesNotBlinkByItself) {
  const ColourPalette p = MakePalette(ModesOf(Encoding::kAvt));
  EXPECT_EQ(p.FrameColour, "\x16\x01\x1f");
  EXPECT_EQ(p.TitleColour, "\x16\x01\x1a");
  EXPECT_EQ(p.BannerColour, "\x16\x01\x1c");
  EXPECT_EQ(p.HeadingColour, "\x16\x01\x1a");
  EXPECT_EQ(p.BodyColour, "\x16\x01\x1b");
  EXPECT_EQ(p.LeaderColour, "\x16\x01\x1e");
  EXPECT_EQ(p.ShadowColour, std::string("\x16\x01\x01"));
  EXPECT_EQ(p.PromptColour, std::string("\x16\x01\x03"));
  EXPECT_EQ(p.PromptKeyColour, std::string("\x16\x01\x0e"));
  EXPECT_EQ(p.ScreenStart, "\x05\x0c");
}

TEST(ColourPaletteTest, PlainTextHasEveryEntryEmpty) {
  EXPECT_EQ(MakePalette(ModesOf(Encoding::kAsc)), ColourPalette{});
}

}  // namespace
}  // namespace tly
