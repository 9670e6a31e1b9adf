/*
 * Pins the exact bytes ColourCode returns, with the modes taken from ModesOf except where both
 * flags are set by hand. The ANSI and AVATAR tests walk all 128 pairs of 16 foregrounds and 8
 * backgrounds, and the plain text test expects an empty string for the same pairs. The last test
 * covers the flags and file extensions of the three encodings.
 */
#include "generator/reports/encoding.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tly {
namespace {

// The foreground pieces and background pieces of an ANSI colour code, by colour number.
const char* const kForegroundPiece[16] = {"0;30;", "0;34;", "0;32;", "0;36;", "0;31;", "0;35;",
                                          "0;33;", "0;37;", "1;30;", "1;34;", "1;32;", "1;36;",
                                          "1;31;", "1;35;", "1;33;", "1;37;"};
const char* const kBackgroundPiece[8] = {"40m", "44m", "42m", "46m", "41m", "45m", "43m", "47m"};

// The tables are indexed by PC colour number, so they also pin the swap of red and blue:
// foreground 12 on background 1 must give ESC [ 1;31;44m.
TEST(ColourCodeTest, AnsiIsIntroducerForegroundAndBackgroundPieceForEveryPair) {
  const EncodingModes ans = ModesOf(Encoding::kAns);
  for (int fg = 0; fg < 16; ++fg) {
    for (int bg = 0; bg < 8; ++bg) {
      SCOPED_TRACE(testing::Message() << "fg " << fg << " bg " << bg);
      EXPECT_EQ(ColourCode(ans, fg, bg),
                std::string("\x1b[") + kForegroundPiece[fg] + kBackgroundPiece[bg]);
    }
  }
}

TEST(ColourCodeTest, AvatarIsSetAttributeWithBackgroundHighNibble) {
  const EncodingModes avt = ModesOf(Encoding::kAvt);
  // The palette's own colours with their AVT bytes, and the corners of the colour range.
  const struct {
    int fg, bg;
    // The attribute is background * 16 + foreground: 7 on 4 is 4 * 16 + 7 = 71, or 0x47.
    std::uint8_t attribute;
  } cases[] = {
      {15, 1, 0x1F}, {10, 1, 0x1A}, {12, 1, 0x1C}, {11, 1, 0x1B}, {14, 1, 0x1E},
      {1, 0, 0x01},  {3, 0, 0x03},  {14, 0, 0x0E}, {0, 0, 0x00},  {15, 0, 0x0F},
      {0, 7, 0x70},  {15, 7, 0x7F}, {7, 4, 0x47},  {8, 3, 0x38},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "fg " << c.fg << " bg " << c.bg);
    // The attribute is appended as a single char, so the 0x00 of black on black counts as a third
    // byte instead of ending the string.
    EXPECT_EQ(ColourCode(avt, c.fg, c.bg),
              std::string("\x16\x01") + static_cast<char>(c.attribute));
  }
  // Every pair is the set-attribute command with an attribute of its own and bit 7 clear.
  std::set<std::string> seen;
  for (int fg = 0; fg < 16; ++fg) {
    for (int bg = 0; bg < 8; ++bg) {
      SCOPED_TRACE(testing::Message() << "fg " << fg << " bg " << bg);
      const std::string code = ColourCode(avt, fg, bg);
      // A fatal check, because the lines below index the third byte.
      ASSERT_EQ(code.size(), 3u);
      EXPECT_EQ(code.substr(0, 2), "\x16\x01");
      // The highest pair, 15 on 7, gives 7 * 16 + 15 = 127, so bit 7 stays clear.
      EXPECT_EQ(static_cast<unsigned char>(code[2]) & 0x80, 0);
      seen.insert(code);
    }
  }
  // 16 * 8 pairs; two pairs sharing a code would leave the set smaller.
  EXPECT_EQ(seen.size(), 128u);
}

TEST(ColourCodeTest, PlainTextHasNoColourCodes) {
  const EncodingModes asc = ModesOf(Encoding::kAsc);
  for (int fg = 0; fg < 16; ++fg) {
    for (int bg = 0; bg < 8; ++bg) EXPECT_EQ(ColourCode(asc, fg, bg), "");
  }
}

TEST(ColourCodeTest, WhiteOnBlueInEachEncoding) {
  // Spelled out, the bytes are ESC [ 1;37;44m.
  EXPECT_EQ(ColourCode(ModesOf(Encoding::kAns), 15, 1),
            std::string("\x1b\x5b\x31\x3b\x33\x37\x3b\x34\x34\x6d"));
  EXPECT_EQ(ColourCode(ModesOf(Encoding::kAvt), 15, 1), std::string("\x16\x01\x1f"));
  EXPECT_EQ(ColourCode(ModesOf(Encoding::kAsc), 15, 1), "");
}

// ModesOf sets at most one flag, so this state has to be built directly.
TEST(ColourCodeTest, AvatarWinsWhenBothFlagsAreSet) {
  EXPECT_EQ(ColourCode(EncodingModes{true, true}, 14, 0), std::string("\x16\x01\x0e"));
}

TEST(EncodingTest, ModesAndExtensions) {
  EXPECT_FALSE(ModesOf(Encoding::kAsc).AnsiMode);
  EXPECT_FALSE(ModesOf(Encoding::kAsc).AvatarMode);
  EXPECT_TRUE(ModesOf(Encoding::kAns).AnsiMode);
  EXPECT_FALSE(ModesOf(Encoding::kAns).AvatarMode);
  EXPECT_FALSE(ModesOf(Encoding::kAvt).AnsiMode);
  EXPECT_TRUE(ModesOf(Encoding::kAvt).AvatarMode);
  EXPECT_EQ(Extension(Encoding::kAsc), ".ASC");
  EXPECT_EQ(Extension(Encoding::kAns), ".ANS");
  EXPECT_EQ(Extension(Encoding::kAvt), ".AVT");
}

}  // namespace
}  // namespace tly
