#include "viewer/screen_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "viewer/screen_text.h"

namespace tly {
namespace {

class ScreenDecoderTest : public testing::Test {
 protected:
  void Feed(std::string_view bytes) { decoder.Feed(bytes); }
  Cell At(int column, int row) const { return screen.At(column, row); }

  Screen screen;
  int pauses = 0;
  std::vector<std::string> cleared;  // row 1 of each screen before a clear
  std::vector<std::string> scrolled;
  static std::string Start(const CellRow& row) {
    std::string text;
    for (int i = 0; i < 5; ++i) text += static_cast<char>(row[i].ch);
    return text;
  }

  ScreenDecoder decoder{screen,
                        DecoderHooks{
                            [this](const ScreenRows&) { ++pauses; },
                            [this](const ScreenRows& s) { cleared.push_back(Start(s.Row(1))); },
                            [this](const ScreenRows& s) { scrolled.push_back(Start(s.Row(1))); },
                        },
                        Codes::kAvatar};
};

TEST_F(ScreenDecoderTest, TextStartsInTheCornerInLightGreyAndFollowsCrAndLf) {
  Feed("ab\r\ncd\nx\ry");
  EXPECT_EQ(screen.Text(1, 1, 3), "ab ");
  EXPECT_EQ(screen.Text(1, 2, 3), "cd ");
  EXPECT_EQ(screen.Text(1, 3, 4), "y x ");  // LF keeps the column
  EXPECT_EQ(At(1, 1).attr, 0x07);
}

TEST_F(ScreenDecoderTest, AnsiSelectGraphicRendition) {
  struct Case {
    std::string sequence;
    std::uint8_t attr;
  };
  const Case cases[] = {
      {"\x1b[1;37;44m", 0x1f},
      {"\x1b[0;34;40m", 0x01},
      {"\x1b[1;33;40m", 0x0e},
      {"\x1b[0;36;40m", 0x03},
      {"\x1b[5m\x1b[1;36;44m", 0x9b},
      {"\x1b[0;31;42m", 0x24},
      {"\x1b[1;35;47m", 0x7d},
      {"\x1b[32m", 0x02},
      {"\x1b[m", 0x07},
      {"\x1b[1m\x1b[34m", 0x09},
  };
  for (const Case& c : cases) {
    Feed("\x1b[0m" + c.sequence + "x");
    EXPECT_EQ(decoder.Attribute(), c.attr) << c.sequence.substr(1);
  }
  // A normal colour with reset ends the blink; a bright one keeps it.
  Feed("\x1b[5m\x1b[1;36;44m\x1b[1;37;44m");
  EXPECT_EQ(decoder.Attribute(), 0x9f);
  Feed("\x1b[0;34;40m");
  EXPECT_EQ(decoder.Attribute(), 0x01);
}

TEST_F(ScreenDecoderTest, AvatarAttributeBlinkAndRepeats) {
  Feed(
      "\x16\x01\x1f"
      "a\x16\x02"
      "b\x16\x01\x9e"
      "c");
  EXPECT_EQ(At(1, 1), (Cell{'a', 0x1f}));
  EXPECT_EQ(At(2, 1), (Cell{'b', 0x9f}));
  EXPECT_EQ(At(3, 1), (Cell{'c', 0x1e}));  // the set-attribute command carries no blink

  Feed("\r\n\x16\x19\x01\xcd\x3d|\x19=\x03|\x16\x19\x02xy\x02.");
  EXPECT_EQ(screen.Text(1, 2, 61), std::string(61, '\xcd'));
  EXPECT_EQ(screen.Text(62, 2, 10), "|===|xyxy.");
}

TEST_F(ScreenDecoderTest, CommandsSplitBetweenFeedsAreJoined) {
  Feed("\x1b[1;3");
  Feed("7;44mA\x16");
  Feed("\x19\x01");
  Feed("-");
  Feed("\x04");
  EXPECT_EQ(At(1, 1), (Cell{'A', 0x1f}));
  EXPECT_EQ(screen.Text(2, 1, 5), "---- ");
}

TEST_F(ScreenDecoderTest, BoardControlBytes) {
  Feed(
      "ab\x05"
      "c\x01");
  EXPECT_EQ(pauses, 1);
  EXPECT_EQ(screen.Text(1, 1, 4), "abc ");
  Feed(
      "\x0c"
      "d");
  ASSERT_EQ(cleared.size(), 1u);
  EXPECT_EQ(cleared[0], "abc  ");
  EXPECT_EQ(screen.Text(1, 1, 4), "d   ");
  // Code page 437 graphics are characters, the arrow and the sun included.
  Feed("\x10\x0f\xb3");
  EXPECT_EQ(screen.Text(2, 1, 3), "\x10\x0f\xb3");
}

TEST_F(ScreenDecoderTest, WrapsAtColumnEightyAndScrollsBelowTheLastRow) {
  Feed(std::string(80, 'a') + "b");
  EXPECT_EQ(screen.Text(1, 2, 2), "b ");
  Feed("\r" + std::string(80, 'c') + "\r\n" + "d");  // exactly 80 then CR LF: no empty row
  EXPECT_EQ(screen.Text(1, 2, 1), "c");
  EXPECT_EQ(screen.Text(1, 3, 2), "d ");

  for (int row = 4; row <= 26; ++row) Feed("\r\nrow" + std::to_string(row));
  ASSERT_EQ(scrolled.size(), 1u);
  EXPECT_EQ(scrolled[0], "aaaaa");
  EXPECT_EQ(screen.Text(1, 25, 5), "row26");
  EXPECT_EQ(screen.Text(1, 1, 1), "c");
}

// A caller's ANSI terminal shows AVATAR's bytes as the characters they are in code page 437
// (0x19 an arrow down, 0x16 a bar); only an AVATAR file means them as commands.
TEST(CodesTest, AvatarCommandsOnlyInAvatarFiles) {
  const std::string bytes = "\x41\x19\x42\x03\x43\x16\x44";
  EXPECT_EQ(TranscriptLines(bytes, Codes::kAnsi), std::vector<std::string>{"A\x19"
                                                                           "B\x03"
                                                                           "C\x16"
                                                                           "D"});
  // ^Y B 3 repeats B three times; ^V D is an AVATAR command no screen shows.
  EXPECT_EQ(TranscriptLines(bytes, Codes::kAvatar), std::vector<std::string>{"ABBBC"});

  const struct {
    const char* name;
    Codes codes;
  } names[] = {
      {"TLY_CALL.AVT", Codes::kAvatar},     {"menu.avt", Codes::kAvatar},
      {"/srv/bbs/Art.AvT", Codes::kAvatar}, {"TLY_CALL.ANS", Codes::kAnsi},
      {"TLY_CALL.ASC", Codes::kAnsi},       {"AVT", Codes::kAnsi},
      {"avt.d/x.ans", Codes::kAnsi},        {"-", Codes::kAnsi},
  };
  for (const auto& n : names) EXPECT_EQ(CodesForName(n.name), n.codes) << n.name;
}

TEST(EndOfFileTest, NothingAfterAControlZIsShown) {
  // Art files end with 0x1A and a SAUCE record; only an argument of an AVATAR command may be
  // the byte 0x1A (the attribute light green on blue) and then it ends nothing.
  const struct {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"a SAUCE record after the picture",
       "picture\r\n\x1aSAUCE00Welcome screen                     Sysop",
       {"picture"}},
      {"an escape sequence after it", "a\x1a\x1b[2Jb", {"a"}},
      {"an attribute byte 0x1A",
       "\x16\x01\x1a"
       "a\x19\x1a\x02"
       "b",
       {"a\x1a\x1a"
        "b"}},
      {"inside a repeated pattern",
       "\x16\x19\x02x\x1a\x05"
       "y",
       {"x"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(TranscriptLines(c.bytes, Codes::kAvatar), c.lines);
  }
  Screen screen;
  ScreenDecoder decoder(screen, {}, Codes::kAvatar);
  decoder.Feed("a\x1a");
  decoder.Feed("b");
  EXPECT_TRUE(decoder.Ended());
  EXPECT_EQ(screen.Text(1, 1, 2), "a ");
}

TEST(ScreenAtPauseTest, TheScreenAsTheBoardWaitsForEnter) {
  const Screen s = ScreenAtPause("\x05\x0chello\r\nworld\x01\x0c\r\n", Codes::kAnsi);
  EXPECT_EQ(s.Text(1, 1, 6), "hello ");
  EXPECT_EQ(s.Text(1, 2, 6), "world ");
  EXPECT_EQ(ScreenAtPause("no pause", Codes::kAnsi).Text(1, 1, 8), "no pause");
}

TEST(TranscriptLinesTest, VisibleLinesWithoutColours) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(TranscriptLines("\x05\x0c\x1b[1;37;44m\xd5\xcd\xb8  \r\n\xb3 x\r\n\r\n\r\n"
                            "\x16\x01\x03Press\x01\x0c\r\n",
                            Codes::kAvatar),
            (Lines{"\xd5\xcd\xb8", "\xb3 x", "", "", "Press"}));
  EXPECT_EQ(TranscriptLines("one\r\n\r\n", Codes::kAnsi), Lines{"one"});

  // Rows that scroll off the top were seen too.
  std::string long_screen;
  Lines expected;
  for (int i = 1; i <= 30; ++i) {
    long_screen += "line " + std::to_string(i) + "\r\n";
    expected.push_back("line " + std::to_string(i));
  }
  EXPECT_EQ(TranscriptLines(long_screen, Codes::kAnsi), expected);
}

}  // namespace
}  // namespace tly
