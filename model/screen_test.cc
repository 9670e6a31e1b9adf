/*
 * Checks Screen purely in memory: each test draws, copies or restores something and then reads the
 * cells back through At, Text and RowText. Tests that must show what stayed untouched start from
 * Patterned and compare with a copy taken before the operation, while those about placing text
 * start from a blank screen. Comparing two screens looks at their cells alone, so the cursor is
 * checked separately where it matters. The box styles run through one parameterised test, with a
 * row of expected code page 437 bytes for each style.
 */
#include "model/screen.h"

#include <gtest/gtest.h>

#include <string>

namespace tly {
namespace {

// Fills every cell with a character and attribute that depend on its position, so that a
// cell moved or restored to the wrong place shows.
Screen Patterned() {
  Screen screen;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      // The characters run from '!' to 'z', so no patterned cell can pass for a blank one. Cell
      // (1, 1) gets '!' + 8, which is ')', and attribute 2.
      screen.Put(column, row,
                 Cell{static_cast<std::uint8_t>('!' + (row * 7 + column) % 90),
                      static_cast<std::uint8_t>((row + column) % 128)});
    }
  }
  return screen;
}

struct BoxCase {
  const char* name;
  BoxLines lines;
  std::uint8_t top_left, top_right, bottom_left, bottom_right, horizontal, vertical;
};

class ScreenBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(ScreenBox, FramesTheWholeScreenWithTheStyle) {
  const BoxCase& c = GetParam();
  Screen screen = Patterned();
  const Screen before = screen;
  const std::uint8_t attr = Attr(14, 1);
  screen.Box({1, 1, 80, 25}, c.lines, attr, false);
  EXPECT_EQ(screen.At(1, 1), (Cell{c.top_left, attr}));
  EXPECT_EQ(screen.At(80, 1), (Cell{c.top_right, attr}));
  EXPECT_EQ(screen.At(1, 25), (Cell{c.bottom_left, attr}));
  EXPECT_EQ(screen.At(80, 25), (Cell{c.bottom_right, attr}));
  // The corners hold bytes of their own, so the edges run from 2 to 79. ASSERT stops at the first
  // wrong cell instead of reporting the whole edge.
  for (int column = 2; column <= 79; ++column) {
    ASSERT_EQ(screen.At(column, 1), (Cell{c.horizontal, attr})) << column;
    ASSERT_EQ(screen.At(column, 25), (Cell{c.horizontal, attr})) << column;
  }
  for (int row = 2; row <= 24; ++row) {
    ASSERT_EQ(screen.At(1, row), (Cell{c.vertical, attr})) << row;
    ASSERT_EQ(screen.At(80, row), (Cell{c.vertical, attr})) << row;
  }
  // Not filled: the inside stays as it was.
  EXPECT_EQ(screen.Text(2, 2, 78), before.Text(2, 2, 78));
  // Text compares characters alone; this cell also shows that the attribute inside was left as it
  // was.
  EXPECT_EQ(screen.At(40, 13), before.At(40, 13));
}

// The mixed styles borrow their edges: DoubleHorizontal has 0xCD from Double and 0xB3 from Single,
// and only its corners are its own. The names become part of the test names, so GoogleTest needs
// them unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Styles, ScreenBox,
    ::testing::Values(BoxCase{"Single", BoxLines::kSingle, 0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3},
                      BoxCase{"Double", BoxLines::kDouble, 0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA},
                      BoxCase{"DoubleHorizontal", BoxLines::kDoubleHorizontalSingleVertical, 0xD5,
                              0xB8, 0xD4, 0xBE, 0xCD, 0xB3},
                      BoxCase{"DoubleVertical", BoxLines::kSingleHorizontalDoubleVertical, 0xD6,
                              0xB7, 0xD3, 0xBD, 0xC4, 0xBA}),
    [](const ::testing::TestParamInfo<BoxCase>& param) { return std::string(param.param.name); });

TEST(Screen, FilledBoxClearsItsInsideOnly) {
  Screen screen = Patterned();
  const Screen before = screen;
  screen.Box({22, 10, 57, 16}, BoxLines::kDouble, Attr(0, 7), true);
  // The frame takes columns 22 and 57 and rows 10 and 16, which leaves columns 23 to 56 and rows
  // 11 to 15 inside.
  for (int row = 11; row <= 15; ++row) {
    for (int column = 23; column <= 56; ++column) {
      ASSERT_EQ(screen.At(column, row), (Cell{' ', Attr(0, 7)})) << column << "," << row;
    }
  }
  EXPECT_EQ(screen.At(22, 10).ch, 0xC9);
  EXPECT_EQ(screen.At(57, 16).ch, 0xBC);
  EXPECT_EQ(screen.At(21, 12), before.At(21, 12));
  EXPECT_EQ(screen.At(58, 12), before.At(58, 12));
  EXPECT_EQ(screen.RowText(9), before.RowText(9));
  EXPECT_EQ(screen.RowText(17), before.RowText(17));
}

TEST(Screen, WindowsCloseInReverseOrderRestoringWhatWasUnder) {
  Screen screen = Patterned();
  const Screen original = screen;
  screen.OpenWindow({22, 10, 57, 16}, BoxLines::kDouble, Attr(0, 7));
  EXPECT_EQ(screen.At(22, 10), (Cell{0xC9, Attr(0, 7)}));
  EXPECT_EQ(screen.At(30, 12), (Cell{' ', Attr(0, 7)}));
  // Written after the first window opened, so closing the second must bring this text back and
  // closing the first must drop it. The second window's bottom edge on row 12 runs over it at
  // columns 23 to 29.
  screen.Write(23, 12, "message", Attr(0, 7));
  const Screen with_first = screen;
  screen.OpenWindow({1, 1, 30, 12}, BoxLines::kSingle, Attr(15, 4));  // overlaps the first
  EXPECT_EQ(screen.OpenWindows(), 2);
  screen.CloseWindow();
  EXPECT_EQ(screen, with_first);
  screen.CloseWindow();
  EXPECT_EQ(screen, original);
  EXPECT_EQ(screen.OpenWindows(), 0);
  screen.CloseWindow();  // none open: nothing happens
  EXPECT_EQ(screen, original);
}

TEST(Screen, SavedSlotsBringBackScreenAndCursor) {
  Screen screen = Patterned();
  screen.SetCursor(7, 9);
  const Screen first = screen;
  screen.Save(1);
  screen.Clear(Attr(7, 1));
  screen.Write(1, 1, "second", 0x0F);
  screen.SetCursor(3, 4);
  const Screen second = screen;
  screen.Save(2);
  // Slot 1 is read back after slot 2 was saved, which shows that a later save leaves other slots
  // alone.
  screen.Restore(1);
  EXPECT_EQ(screen, first);
  EXPECT_EQ(screen.CursorColumn(), 7);
  EXPECT_EQ(screen.CursorRow(), 9);
  screen.Restore(2);
  EXPECT_EQ(screen, second);
  EXPECT_EQ(screen.CursorColumn(), 3);
  screen.Restore(5);  // never saved
  EXPECT_EQ(screen, second);
}

TEST(Screen, CopyPlacesTheRectangleElsewhere) {
  // The status panel: the left panel and its shadow copied to the right.
  Screen screen = Patterned();
  const Screen before = screen;
  // Column 2 lands on 44, a shift of 42, so the 36 columns miss the source, which must come out
  // unchanged.
  screen.Copy({2, 2, 37, 22}, 44, 2);
  for (int row = 2; row <= 22; ++row) {
    for (int column = 2; column <= 37; ++column) {
      ASSERT_EQ(screen.At(column + 42, row), before.At(column, row)) << column << "," << row;
      ASSERT_EQ(screen.At(column, row), before.At(column, row));
    }
  }
  EXPECT_EQ(screen.At(80, 2), before.At(80, 2));  // the copy ends at column 79
  EXPECT_EQ(screen.RowText(23), before.RowText(23));
}

TEST(Screen, CopyOntoAnOverlappingPlaceKeepsTheSource) {
  Screen screen;
  screen.Write(1, 1, "ABCDEF", 0x07);
  // The target, columns 3 to 8, overlaps the source. Copying in place from the left would reread
  // overwritten cells and give ABABABAB.
  screen.Copy({1, 1, 6, 1}, 3, 1);
  EXPECT_EQ(screen.Text(1, 1, 8), "ABABCDEF");
  // The same overlap the other way round, where copying in place from the right would spoil the
  // source.
  screen.Copy({3, 1, 8, 1}, 1, 1);
  EXPECT_EQ(screen.Text(1, 1, 8), "ABCDEFEF");
}

TEST(Screen, WriteCentredStartsAtFortyMinusHalfTheLength) {
  struct Case {
    std::string text;
    int column;
  };
  // The halving rounds down: the 9 characters of " Various " give 40 - 4 = 36, and a single
  // character gives 40 - 0 = 40.
  for (const Case& c : {Case{" Various ", 36}, Case{" Directories ", 34},
                        Case{" Statistic Screen Selection ", 26}, Case{"ab", 39}, Case{"x", 40}}) {
    Screen screen;
    screen.WriteCentred(5, c.text, Attr(12, 0));
    EXPECT_EQ(screen.Text(c.column, 5, static_cast<int>(c.text.size())), c.text) << c.text;
    EXPECT_EQ(screen.At(c.column, 5).attr, Attr(12, 0)) << c.text;
    EXPECT_EQ(screen.At(c.column - 1, 5).ch, ' ') << c.text;
  }
}

TEST(Screen, WritesAreClippedAtTheEdges) {
  Screen screen;
  screen.Write(78, 3, "ABCDE", 0x1F);
  EXPECT_EQ(screen.Text(78, 3, 3), "ABC");
  EXPECT_EQ(screen.RowText(4), std::string(80, ' '));  // nothing wraps
  // X and Y fall on columns -1 and 0 and are dropped; Z still lands on column 1 instead of the
  // text being shifted.
  screen.Write(-1, 5, "XYZ", 0x1F);
  EXPECT_EQ(screen.Text(1, 5, 2), "Z ");
  screen.Write(1, 26, "off", 0x1F);
  screen.Write(1, 0, "off", 0x1F);
  // The frame keeps its real outline: the right edge at 90 and the bottom at 30 are off the
  // screen, so (80, 25) is filled inside, not a corner.
  screen.Box({70, 20, 90, 30}, BoxLines::kDouble, 0x1F, true);
  EXPECT_EQ(screen.At(70, 20).ch, 0xC9);
  EXPECT_EQ(screen.At(75, 20).ch, 0xCD);
  EXPECT_EQ(screen.At(70, 25).ch, 0xBA);
  EXPECT_EQ(screen.At(80, 25), (Cell{' ', 0x1F}));
  EXPECT_EQ(screen.At(0, 1), Cell{});
  EXPECT_EQ(screen.At(81, 1), Cell{});
  EXPECT_EQ(screen.At(1, 26), Cell{});
}

TEST(Screen, TeletypeWrapsAndScrollsAtTheBottom) {
  Screen screen;
  for (int row = 1; row <= kScreenRows; ++row) {
    screen.Write(1, row, "row " + std::to_string(row), 0x07);
  }
  // Keeps the letter of "row 25" but gives it an attribute found nowhere else, so the blank row
  // made by the scroll shows where its colour came from.
  screen.Put(1, 25, Cell{'r', Attr(14, 1)});
  screen.SetCursor(79, 25);
  screen.WriteAtCursor("abc", 0x0A);  // 'c' no longer fits on row 25
  EXPECT_EQ(screen.RowText(1).substr(0, 6), "row 2 ");
  EXPECT_EQ(screen.RowText(24).substr(0, 6), "row 25");
  EXPECT_EQ(screen.Text(79, 24, 2), "ab");
  EXPECT_EQ(screen.At(1, 24).attr, Attr(14, 1));
  // The new row is blank in the attribute of the old bottom-left cell.
  EXPECT_EQ(screen.Text(1, 25, 2), "c ");
  EXPECT_EQ(screen.At(1, 25).attr, 0x0A);
  EXPECT_EQ(screen.At(40, 25), (Cell{' ', Attr(14, 1)}));
  EXPECT_EQ(screen.CursorColumn(), 2);
  EXPECT_EQ(screen.CursorRow(), 25);

  screen.SetCursor(5, 10);
  screen.NewLine();
  EXPECT_EQ(screen.CursorColumn(), 1);
  EXPECT_EQ(screen.CursorRow(), 11);
  EXPECT_EQ(screen.RowText(1).substr(0, 6), "row 2 ");  // no scroll above the last row
}

TEST(Screen, ClearBlanksEverythingAndHomesTheCursor) {
  Screen screen = Patterned();
  // Moves the cursor off (1, 1) first, or the homing checks would pass without Clear doing
  // anything.
  screen.SetCursor(30, 12);
  screen.Clear(Attr(7, 1));
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      ASSERT_EQ(screen.At(column, row), (Cell{' ', Attr(7, 1)}));
    }
  }
  EXPECT_EQ(screen.CursorColumn(), 1);
  EXPECT_EQ(screen.CursorRow(), 1);
}

}  // namespace
}  // namespace tly
