// ANSI escape sequences as a PC's ANSI driver and the ANSI standard define them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "viewer/grid_case.h"
#include "viewer/screen_decoder.h"
#include "viewer/screen_text.h"

namespace tly {
namespace {

using testing::ExpectGrid;
using testing::GridCase;

const std::string kThreeRows = "aaaa\r\nbbbb\r\ncccc";

TEST(AnsiSequencesTest, CursorPositionAndMoves) {
  const GridCase cases[] = {
      {"CUP row;column", "\x1b[2;3Hx", {"", "  x"}, 4, 2},
      {"CUP without parameters goes home", "ab\x1b[Hc", {"cb"}, 2, 1},
      {"CUP with the column left out", "\x1b[2Hx", {"", "x"}, 2, 2},
      {"CUP 0;0 counts as 1;1", "ab\x1b[0;0Hx", {"xb"}, 2, 1},
      {"CUP beyond the screen stops at its edge", "\x1b[99;99H", {}, 80, 25},
      {"HVP as CUP", "\x1b[3;2fx", {"", "", " x"}, 3, 3},
      {"CUU, CUD, CUB, CUF",
       "\x1b[3;3H\x1b[Aa\x1b[2Bb\x1b[3Dc\x1b[Cd",
       {"", "  a", "", " c d"},
       5,
       4},
      {"CUU stops at the top row", "\x1b[5Ax", {"x"}, 2, 1},
      {"CUB stops at the first column", "ab\x1b[9Dx", {"xb"}, 2, 1},
      {"CUF stops at the last column", "\x1b[200C", {}, 80, 1},
      {"CNL and CPL go to column 1", "ab\x1b[2Ec\x1b[Fd", {"ab", "d", "c"}, 2, 2},
      {"CHA", "abc\x1b[2Gx", {"axc"}, 3, 1},
      {"VPA keeps the column", "ab\x1b[3dx", {"ab", "", "  x"}, 4, 3},
      {"ESC[s and ESC[u", "ab\x1b[s\x1b[3;1Hcd\x1b[ue", {"abe", "", "cd"}, 4, 1},
      {"ESC 7 and ESC 8",
       "ab\x1b"
       "7\r\ncd\x1b"
       "8e",
       {"abe", "cd"},
       4,
       1},
      {"ESC D and ESC E",
       "ab\x1b"
       "Dc\x1b"
       "Ed",
       {"ab", "  c", "d"},
       2,
       3},
      {"ESC M at the top row scrolls down", "a\r\x1bMb", {"b", "a"}, 2, 1},
  };
  for (const GridCase& c : cases) ExpectGrid(c);
}

TEST(AnsiSequencesTest, EraseInDisplayAndLine) {
  const GridCase cases[] = {
      {"ED 0 from the cursor to the end", kThreeRows + "\x1b[2;3H\x1b[J", {"aaaa", "bb", ""}, 3, 2},
      {"ED 1 from the start to the cursor",
       kThreeRows + "\x1b[2;3H\x1b[1J",
       {"", "   b", "cccc"},
       3,
       2},
      {"ED 2 all, and the cursor goes home as on the PC",
       kThreeRows + "\x1b[2J",
       {"", "", ""},
       1,
       1},
      {"EL 0 from the cursor", "abcdef\x1b[3G\x1b[K", {"ab"}, 3, 1},
      {"EL 1 up to the cursor", "abcdef\x1b[3G\x1b[1K", {"   def"}, 3, 1},
      {"EL 2 the whole row", kThreeRows + "\x1b[2;3H\x1b[2K", {"aaaa", "", "cccc"}, 3, 2},
      {"ICH", "abcdef\x1b[3G\x1b[2@", {"ab  cdef"}, 3, 1},
      {"DCH", "abcdef\x1b[3G\x1b[2P", {"abef"}, 3, 1},
      {"ECH", "abcdef\x1b[3G\x1b[2X", {"ab  ef"}, 3, 1},
      {"IL", kThreeRows + "\x1b[2;1H\x1b[L", {"aaaa", "", "bbbb", "cccc"}, 1, 2},
      {"DL with a count", kThreeRows + "\x1b[2;1H\x1b[1M", {"aaaa", "cccc", ""}, 1, 2},
      {"DL without a count where no music follows",
       kThreeRows + "\x1b[2;1H\x1b[M\r",
       {"aaaa", "cccc", ""},
       1,
       2},
      {"SU and SD", kThreeRows + "\x1b[S\x1b[2T", {"", "", "bbbb", "cccc"}, 5, 3},
  };
  for (const GridCase& c : cases) ExpectGrid(c);
}

TEST(AnsiSequencesTest, ErasedCellsTakeTheBackground) {
  Screen screen;
  ScreenDecoder decoder(screen);
  decoder.Feed("abc\x1b[1;33;44m\x1b[2J");
  EXPECT_EQ(screen.At(80, 25), (Cell{' ', 0x10}));
  decoder.Feed("xyz\x1b[0;31;42m\x1b[2G\x1b[K");
  EXPECT_EQ(screen.At(1, 1), (Cell{'x', 0x1e}));
  EXPECT_EQ(screen.At(2, 1), (Cell{' ', 0x20}));
  EXPECT_EQ(screen.At(80, 1), (Cell{' ', 0x20}));
}

TEST(AnsiSequencesTest, AMoveCancelsThePendingWrap) {
  Screen screen;
  ScreenDecoder decoder(screen);
  decoder.Feed(std::string(80, 'a') + "\x1b[1;1Hb");
  EXPECT_EQ(screen.Text(1, 1, 2), "ba");
  EXPECT_EQ(screen.Text(1, 2, 1), " ");
}

TEST(AnsiSequencesTest, MoreGraphicRenditions) {
  struct Case {
    const char* sequence;
    std::uint8_t attr;
  };
  // Attribute bytes: background x 16 + foreground, bit 7 blink; ANSI red is the PC's 4.
  const Case cases[] = {
      {"\x1b[1;33;44;7m", 0x69},       // reverse: the colours change places, bold stays in front
      {"\x1b[7m\x1b[27m", 0x07},       // reverse off
      {"\x1b[31;8m", 0x00},            // concealed: the foreground takes the background
      {"\x1b[8;28m", 0x07},            // revealed again
      {"\x1b[1;22;32m", 0x02},         // normal intensity
      {"\x1b[5;25m", 0x07},            // blink off
      {"\x1b[6m", 0x87},               // rapid blink blinks
      {"\x1b[1;31;39m", 0x0f},         // default foreground
      {"\x1b[44;49m", 0x07},           // default background
      {"\x1b[91m", 0x0c},              // bright red
      {"\x1b[104m", 0x17},             // a bright background shows as the normal one
      {"\x1b[38;5;12m", 0x09},         // the 256-colour table begins with the 16
      {"\x1b[38;5;4;48;5;2m", 0x21},   // blue on green
      {"\x1b[38;5;200m", 0x07},        // beyond the 16: ignored, and its 5 is not a blink
      {"\x1b[38;2;255;0;0;1m", 0x0f},  // true colour ignored, what follows it taken
      {"\x1b[1;2:3;34m", 0x09},        // a parameter that is not a number is passed over
  };
  for (const Case& c : cases) {
    Screen screen;
    ScreenDecoder decoder(screen);
    decoder.Feed(c.sequence);
    EXPECT_EQ(decoder.Attribute(), c.attr) << (c.sequence + 1);
  }
}

TEST(AnsiSequencesTest, UnknownSequencesShowNothing) {
  const GridCase cases[] = {
      {"private modes", "\x1b[?25la\x1b[=7hb\x1b[>1cc", {"abc"}, 4, 1},
      {"intermediate bytes", "a\x1b[0 qb", {"ab"}, 3, 1},
      {"sequences no screen shows", "a\x1b[6nb\x1b[8;25;80tc\x1b[1;24rd\x1b[4he", {"abcde"}, 6, 1},
      {"two-byte escapes",
       "a\x1b"
       "cb\x1b(Bc",
       {"abc"},
       4,
       1},
      {"ANSI music up to ^N",
       "a\x1b[MFT120O3L8CDE\x0e"
       "b\x1b[N MB C\x0e"
       "c",
       {"abc"},
       4,
       1},
      {"a sequence broken off by a control byte", "a\x1b[12\rb", {"b"}, 2, 1},
  };
  for (const GridCase& c : cases) ExpectGrid(c);
}

// A colour chosen bright by its number (90-97, 38;5;8-15) is that colour only: the next
// normal colour (30-37) is normal again, and bold (1) stays what it was.
TEST(AnsiSequencesTest, BrightColoursLeaveBoldAlone) {
  struct Case {
    const char* what;
    const char* bytes;  // sets the colour of A, then of B
    std::uint8_t a, b;  // their attributes
  };
  const Case cases[] = {
      {"after 91, 32 is plain green", "\x1b[91mA\x1b[32mB", 0x0c, 0x02},
      {"after 38;5;11, 37 is light grey", "\x1b[38;5;11mA\x1b[37mB", 0x0e, 0x07},
      {"bold outlasts 38;5;1", "\x1b[1;38;5;1mA\x1b[32mB", 0x0c, 0x0a},
      {"bold outlasts 91", "\x1b[1;91mA\x1b[32mB", 0x0c, 0x0a},
      {"22 ends bold, not a bright colour", "\x1b[1;91mA\x1b[22mB", 0x0c, 0x0c},
      {"39 ends a bright colour, not bold", "\x1b[1;95mA\x1b[39mB", 0x0d, 0x0f},
      {"0 ends both", "\x1b[1;91mA\x1b[0mB", 0x0c, 0x07},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Screen screen;
    ScreenDecoder decoder(screen);
    decoder.Feed(c.bytes);
    EXPECT_EQ(screen.At(1, 1), (Cell{'A', c.a}));
    EXPECT_EQ(screen.At(2, 1), (Cell{'B', c.b}));
  }
}

// ESC 7 saves the cursor with the colours, as a terminal's DECSC does; ESC[s saves the
// position only, as a PC's ANSI driver does.
TEST(AnsiSequencesTest, SavedCursors) {
  struct Case {
    const char* what;
    std::string bytes;
    Cell at_1_1;
    int column, row;
  };
  const Case cases[] = {
      {"ESC 8 brings red back",
       "\x1b[31m\x1b"
       "7\x1b[32m\x1b"
       "8A",
       {'A', 0x04},
       2,
       1},
      {"ESC 8 brings the position back",
       "\x1b[31mx\x1b"
       "7\x1b[5;5H\x1b[1;32m\x1b"
       "8A",
       {'x', 0x04},
       3,
       1},
      {"ESC[u keeps the colour of the moment", "\x1b[31m\x1b[s\x1b[32m\x1b[uA", {'A', 0x02}, 2, 1},
      {"the two keep their own positions",
       "\x1b[2;2H\x1b"
       "7\x1b[3;3H\x1b[s\x1b"
       "8\x1b[uA",
       {' ', 0x07},
       4,
       3},
      {"ESC 8 before any ESC 7: home, light grey",
       "\x1b[3;3H\x1b[1;31m\x1b"
       "8A",
       {'A', 0x07},
       2,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Screen screen;
    ScreenDecoder decoder(screen);
    decoder.Feed(c.bytes);
    EXPECT_EQ(screen.At(1, 1), c.at_1_1);
    EXPECT_EQ(decoder.Column(), c.column);
    EXPECT_EQ(decoder.Row(), c.row);
  }
}

// ANSI music runs from ESC[M (or ESC[N) to ^N. Without the ^N it was no music: ESC[M is the
// deletion of the cursor's line, as when anything but a note follows it, and the bytes
// after it are characters.
TEST(AnsiSequencesTest, MusicThatNeverEnds) {
  struct Case {
    const char* what;
    std::vector<std::string> pieces;
    std::vector<std::string> rows;
    int column, row;
  };
  const Case cases[] = {
      {"ESC[M and notes at the end: the line of A goes", {"A\x1b[MBCD"}, {" BCD"}, 5, 1},
      {"the same in two pieces", {"A\x1b[M", "BCD"}, {" BCD"}, 5, 1},
      {"ESC[M alone at the end", {"A\r\nB\x1b[H\x1b[M"}, {"B"}, 1, 1},
      {"ESC[N and notes at the end", {"A\x1b[NBC"}, {"ABC"}, 4, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Screen screen;
    ScreenDecoder decoder(screen);
    for (const std::string& piece : c.pieces) decoder.Feed(piece);
    decoder.Finish();
    for (std::size_t r = 0; r < c.rows.size(); ++r) {
      std::string expected = c.rows[r];
      expected.resize(8, ' ');
      EXPECT_EQ(screen.Text(1, static_cast<int>(r) + 1, 8), expected);
    }
    EXPECT_EQ(decoder.Column(), c.column);
    EXPECT_EQ(decoder.Row(), c.row);
  }
  // More notes than any tune has: no tune either.
  const std::vector<std::string> lines =
      TranscriptLines("A\x1b[M" + std::string(5000, 'C') + "\x0e", Codes::kAnsi);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], " " + std::string(79, 'C'));
}

// A sequence cut off at the end of a piece waits for the next one, but not for ever: its
// parameters are bounded, so a hostile file cannot make the decoder keep all of itself.
TEST(AnsiSequencesTest, AnEndlessSequenceIsDropped) {
  Screen screen;
  ScreenDecoder decoder(screen);
  decoder.Feed("a\x1b[");
  for (int i = 0; i < 1000; ++i) decoder.Feed("1;");
  decoder.Feed("mb");
  decoder.Finish();
  // The sequence ended at its 256th parameter byte; the rest of them are characters.
  EXPECT_EQ(screen.Text(1, 1, 4), "a1;1");
  EXPECT_EQ(screen.At(2, 1).attr, 0x07);
}

}  // namespace
}  // namespace tly
