// The AVATAR/0+ commands as their definition gives them: ^V (0x16) and a command byte, then
// the command's argument bytes.

#include <gtest/gtest.h>

#include <string>

#include "viewer/grid_case.h"
#include "viewer/screen_decoder.h"

namespace tly {
namespace {

using testing::ExpectGrid;
using testing::GridCase;

const std::string kDigits = "1111\r\n2222\r\n3333\r\n4444";
std::string GoTo(int row, int column) {
  return std::string("\x16\x08") + static_cast<char>(row) + static_cast<char>(column);
}

TEST(AvatarCommandsTest, CursorAndLines) {
  const GridCase cases[] = {
      {"^V^H row, column", GoTo(2, 3) + "x", {"", "  x"}, 4, 2},
      {"^V^H beyond the screen stops at its edge", GoTo(99, 99), {}, 80, 25},
      {"^V^C up, ^V^D down, ^V^E left, ^V^F right",
       GoTo(3, 3) + "\x16\x03"
                    "a\x16\x04"
                    "b\x16\x05"
                    "c\x16\x06"
                    "d",
       {"", "  a", "   c d"},
       7,
       3},
      {"^V^C stops at the top row", "\x16\x03x", {"x"}, 2, 1},
      {"^V^G clears to the end of the line", "abcdef" + GoTo(1, 3) + "\x16\x07", {"ab"}, 3, 1},
      {"^V^N deletes the character under the cursor",
       "abcd" + GoTo(1, 2) + "\x16\x0e",
       {"acd"},
       2,
       1},
  };
  for (const GridCase& c : cases) ExpectGrid(c, Codes::kAvatar);
}

TEST(AvatarCommandsTest, InsertMode) {
  const GridCase cases[] = {
      {"^V^I inserts", "abcd" + GoTo(1, 2) + "\x16\x09XY", {"aXYbcd"}, 4, 1},
      {"any other command ends it", "abcd" + GoTo(1, 2) + "\x16\x09XY\x16\x06Z", {"aXYbZd"}, 6, 1},
      {"the repeats do not",
       "ab" + GoTo(1, 1) + "\x16\x09\x19-\x02\x16\x19\x01+\x02",
       {"--++ab"},
       5,
       1},
  };
  for (const GridCase& c : cases) ExpectGrid(c, Codes::kAvatar);
}

TEST(AvatarCommandsTest, Areas) {
  const GridCase cases[] = {
      {"^V^J scrolls an area up: lines, top, left, bottom, right",
       kDigits + "\x16\x0a\x01\x02\x02\x03\x03",
       {"1111", "2332", "3  3", "4444"}},
      {"^V^K scrolls an area down",
       kDigits + "\x16\x0b\x01\x02\x02\x03\x03",
       {"1111", "2  2", "3223", "4444"}},
      {"scrolling by the area's height or more clears it",
       kDigits + "\x16\x0a\x09\x01\x01\x02\x04",
       {"", "", "3333", "4444"}},
      {"^V^L clears lines x columns from the cursor",
       kDigits + GoTo(2, 2) + "\x16\x0c\x1e\x02\x02",
       {"1111", "2  2", "3  3", "4444"},
       2,
       2},
      {"^V^M fills lines x columns with a character",
       kDigits + GoTo(1, 1) + "\x16\x0d\x1b*\x02\x03",
       {"***1", "***2", "3333"},
       1,
       1},
  };
  for (const GridCase& c : cases) ExpectGrid(c, Codes::kAvatar);
}

TEST(AvatarCommandsTest, AnAreaCommandSetsItsAttribute) {
  Screen screen;
  ScreenDecoder decoder(screen, {}, Codes::kAvatar);
  decoder.Feed(GoTo(2, 2) + "\x16\x0c\x9e\x01\x01");
  EXPECT_EQ(screen.At(2, 2), (Cell{' ', 0x1e}));
  EXPECT_EQ(decoder.Attribute(), 0x1e);
  decoder.Feed("\x16\x0d\x4f#\x01\x02");
  EXPECT_EQ(screen.At(3, 2), (Cell{'#', 0x4f}));
  EXPECT_EQ(decoder.Attribute(), 0x4f);
}

TEST(AvatarCommandsTest, ARepeatedPatternIsInterpretedAsItGoes) {
  Screen screen;
  ScreenDecoder decoder(screen, {}, Codes::kAvatar);
  decoder.Feed(
      "\x16\x19\x04\x16\x01\x1e"
      "x\x02"
      "y");
  EXPECT_EQ(screen.Text(1, 1, 4), "xxy ");
  EXPECT_EQ(screen.At(2, 1), (Cell{'x', 0x1e}));
}

TEST(AvatarCommandsTest, ARepeatedPatternsControlBytesActAsInText) {
  ExpectGrid({"^V^Y length, pattern, count",
              "\x16\x19\x04"
              "ab\r\n\x03",
              {"ab", "ab", "ab", ""},
              1,
              4},
             Codes::kAvatar);
  ExpectGrid({"^V^Y of nothing", std::string("\x16\x19\x00\x09x", 5), {"x"}, 2, 1}, Codes::kAvatar);
}

// Found by fuzzing: repeats nested in repeat patterns multiplied the work by up to 255 at
// every level, and a screen of a few hundred bytes kept the decoder busy for ever. A repeat
// inside a pattern (^V^Y, or the ^Y of one character) takes its bytes and shows nothing.
TEST(AvatarCommandsTest, ARepeatInsideARepeatPatternShowsNothing) {
  Screen screen;
  ScreenDecoder decoder(screen, {}, Codes::kAvatar);
  // Twice the pattern "a", (three times "x"), "b"; twice the pattern (twice "y"), "z".
  decoder.Feed(std::string("\x16\x19\x07"
                           "a\x16\x19\x01x\x03"
                           "b\x02") +
               "|\x16\x19\x04\x19y\x02z\x02|");
  decoder.Finish();
  ASSERT_EQ(screen.Text(1, 1, 14), "abab|zz|      ");  // and no nested case to hang in

  // The shape of the fuzzer's finding: repeats nested eight deep, each 255 times, which would
  // have put out 255^8 characters.
  std::string nested = "x";
  for (int depth = 0; depth < 8; ++depth) {
    nested = "\x16\x19" + std::string(1, static_cast<char>(nested.size())) + nested + "\xff";
  }
  Screen deep_screen;
  ScreenDecoder deep(deep_screen, {}, Codes::kAvatar);
  deep.Feed(nested + "end");
  deep.Finish();
  EXPECT_EQ(deep_screen.Text(1, 1, 4), "end ");
}

// A repeat does a bounded amount of work for each byte it takes. Rows of a short pattern are
// within it; a long pattern 255 times, 65,025 characters for 259 bytes, is cut short after a
// few dozen repetitions, and what follows the command is read as ever.
TEST(AvatarCommandsTest, ARepeatIsBounded) {
  const std::string two_characters = "\x16\x19\x02\xdc\xdf\xff";
  std::string expected_row;
  for (int i = 0; i < 40; ++i) expected_row += "\xdc\xdf";
  int scrolled = 0;
  DecoderHooks hooks;
  hooks.scrolled_off = [&scrolled](const ScreenRows&) { ++scrolled; };
  {
    Screen screen;
    ScreenDecoder decoder(screen, hooks, Codes::kAvatar);
    decoder.Feed(std::string(24, '\n') + two_characters + "|");  // from the last row
    decoder.Finish();
    EXPECT_EQ(scrolled, 6);  // 510 characters: six whole rows and 30 on the seventh
    EXPECT_EQ(screen.Text(1, 19, 80), expected_row);
    EXPECT_EQ(screen.Text(1, 25, 31), expected_row.substr(0, 30) + "|");
  }
  scrolled = 0;
  Screen screen;
  ScreenDecoder decoder(screen, hooks, Codes::kAvatar);
  const std::string long_pattern = "\x16\x19\xff" + std::string(255, 'x') + "\xff";
  decoder.Feed(long_pattern + "\r\nend");
  decoder.Finish();
  EXPECT_GT(scrolled, 10);
  EXPECT_LT(scrolled, 65025 / 80 / 4);
  EXPECT_EQ(screen.Text(1, 25, 4), "end ");
}

TEST(AvatarCommandsTest, UnknownCommandsShowNothing) {
  ExpectGrid({"an unknown command byte",
              "a\x16\x7f"
              "b\x16\x20"
              "c",
              {"abc"},
              4,
              1},
             Codes::kAvatar);
}

}  // namespace
}  // namespace tly
