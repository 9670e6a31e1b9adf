#include "generator/generator_screens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tly {
namespace {

struct ExpectedCell {
  int column, row;
  std::uint8_t ch, attr;
};

void ExpectCells(const Screen& screen, const std::vector<ExpectedCell>& cells) {
  for (const ExpectedCell& c : cells) {
    SCOPED_TRACE("cell (" + std::to_string(c.column) + ", " + std::to_string(c.row) + ")");
    EXPECT_EQ(screen.At(c.column, c.row).ch, c.ch);
    EXPECT_EQ(screen.At(c.column, c.row).attr, c.attr);
  }
}

void ExpectText(const Screen& screen, int column, int row, std::string_view text,
                std::uint8_t attr) {
  SCOPED_TRACE("text at (" + std::to_string(column) + ", " + std::to_string(row) + ")");
  EXPECT_EQ(screen.Text(column, row, static_cast<int>(text.size())), text);
  for (int i = 0; i < static_cast<int>(text.size()); ++i) {
    EXPECT_EQ(screen.At(column + i, row).attr, attr) << "column " << column + i;
  }
}

// A line of free text that fills exactly the columns first..last of the row in one colour.
void ExpectTextSpan(const Screen& screen, int row, int first, int last, std::uint8_t attr) {
  SCOPED_TRACE("row " + std::to_string(row));
  EXPECT_NE(screen.At(first, row).ch, ' ');
  EXPECT_NE(screen.At(last, row).ch, ' ');
  for (int c = first; c <= last; ++c) EXPECT_EQ(screen.At(c, row).attr, attr) << "column " << c;
  if (first > 1) {
    EXPECT_EQ(screen.At(first - 1, row), (Cell{' ', 0x07}));
  }
  if (last < 80) {
    EXPECT_EQ(screen.At(last + 1, row), (Cell{' ', 0x07}));
  }
}

const std::vector<ExpectedCell> kBannerFrameCells = {
    // The frame: double horizontal, single vertical lines in yellow on black.
    {1, 1, 0xD5, 0x0E},
    {80, 1, 0xB8, 0x0E},
    {1, 4, 0xD4, 0x0E},
    {80, 4, 0xBE, 0x0E},
    {2, 1, 0xCD, 0x0E},
    {40, 1, 0xCD, 0x0E},
    {79, 4, 0xCD, 0x0E},
    {1, 2, 0xB3, 0x0E},
    {1, 3, 0xB3, 0x0E},
    {80, 2, 0xB3, 0x0E},
    {80, 3, 0xB3, 0x0E},
    // The shade ramps in red, growing towards the centre.
    {2, 2, 0xB0, 0x04},
    {5, 2, 0xB0, 0x04},
    {6, 2, 0xB1, 0x04},
    {7, 2, 0xB2, 0x04},
    {8, 2, 0xDB, 0x04},
    {2, 3, 0xB0, 0x04},
    {8, 3, 0xDB, 0x04},
    {73, 2, 0xDB, 0x04},
    {74, 2, 0xB2, 0x04},
    {75, 2, 0xB1, 0x04},
    {76, 2, 0xB0, 0x04},
    {79, 2, 0xB0, 0x04},
    {73, 3, 0xDB, 0x04},
    {79, 3, 0xB0, 0x04},
    // The inside of the frame is not filled; the rest of the screen is cleared.
    {9, 2, ' ', 0x07},
    {72, 3, ' ', 0x07},
    {1, 5, ' ', 0x07},
    {40, 12, ' ', 0x07},
    {80, 25, ' ', 0x07},
};

TEST(BannerFrame, DrawsFrameRampsAndCreditOnAClearedScreen) {
  Screen screen;
  screen.Fill({1, 1, 80, 25}, 'x', 0x1F);
  DrawBannerFrame(screen);
  ExpectCells(screen, kBannerFrameCells);
  ExpectTextSpan(screen, 3, 11, 69, 0x0C);  // the credit: 59 characters in light red
}

struct BannerScreenCase {
  const char* name;
  void (*draw)(Screen&);
  int title_column;
  std::string_view title;
  int line_column;
  std::string_view line;
  std::uint8_t line_attr;
};

class BannerScreen : public testing::TestWithParam<BannerScreenCase> {};

TEST_P(BannerScreen, WritesTitleAndLineOnTheFrameAndLeavesTheCursorOnRow8) {
  const BannerScreenCase& c = GetParam();
  Screen screen;
  c.draw(screen);
  ExpectCells(screen, kBannerFrameCells);
  ExpectText(screen, c.title_column, 2, c.title, 0x0C);
  ExpectText(screen, c.line_column, 6, c.line, c.line_attr);
  EXPECT_EQ(screen.At(c.line_column, 6).ch, 0xFE);
  EXPECT_EQ(screen.CursorColumn(), 1);
  EXPECT_EQ(screen.CursorRow(), 8);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, BannerScreen,
    testing::Values(BannerScreenCase{"Help", DrawHelpScreen, 16,
                                     "RA<tm> Tallyboard - Help! - Release 1.00", 3,
                                     "\xFE Usage: TYL <Configuration File>", 0x0B},
                    BannerScreenCase{"MissingConfiguration", DrawMissingConfigScreen, 12,
                                     "RA<tm> Tallyboard - Error Report! - Release 1.00", 4,
                                     "\xFE Configuration File doesn't exist!", 0x0C}),
    [](const testing::TestParamInfo<BannerScreenCase>& param_info) {
      return param_info.param.name;
    });

TEST(TitleScreen, WritesThreeRedLinesOfTheirWidthsOnAClearedScreen) {
  Screen screen;
  screen.Fill({1, 1, 80, 25}, 'x', 0x1F);
  screen.SetCursor(30, 20);
  DrawTitleScreen(screen);
  ExpectText(screen, 1, 1, "RemoteAccess<tm> Tallyboard - Release 1.00", 0x04);
  ExpectTextSpan(screen, 1, 1, 78, 0x04);  // the rights notice ends at column 78
  ExpectTextSpan(screen, 2, 1, 78, 0x04);
  ExpectTextSpan(screen, 3, 1, 76, 0x04);
  for (int row = 4; row <= 25; ++row) EXPECT_EQ(screen.RowText(row), std::string(80, ' '));
}

struct Region {
  Rect area;
  std::uint8_t ch, attr;
};

void ExpectRegion(const Screen& screen, const Region& r) {
  for (int row = r.area.top; row <= r.area.bottom; ++row) {
    for (int column = r.area.left; column <= r.area.right; ++column) {
      ASSERT_EQ(screen.At(column, row), (Cell{r.ch, r.attr}))
          << "cell (" << column << ", " << row << ")";
    }
  }
}

TEST(StatusPanel, DrawsTheLeftPanelWithItsShadowOnTheShadedBackground) {
  Screen screen;
  DrawStatusPanel(screen);
  const std::vector<Region> regions = {
      // Background: medium shade in cyan on rows 1 to 24; row 25 stays as it was.
      {{1, 1, 80, 1}, 0xB1, 0x03},
      {{1, 2, 1, 24}, 0xB1, 0x03},
      {{38, 2, 43, 24}, 0xB1, 0x03},
      {{80, 2, 80, 24}, 0xB1, 0x03},
      {{1, 23, 80, 24}, 0xB1, 0x03},
      {{36, 2, 37, 2}, 0xB1, 0x03},  // the shadow starts one row down
      {{2, 22, 2, 22}, 0xB1, 0x03},  // and one column in
      {{1, 25, 80, 25}, ' ', 0x07},
      // Left panel: full-block top and bottom, half-block sides, empty light cyan inside.
      {{2, 2, 35, 2}, 0xDB, 0x0E},
      {{2, 21, 35, 21}, 0xDB, 0x0E},
      {{2, 3, 2, 20}, 0xDD, 0x0E},
      {{35, 3, 35, 20}, 0xDE, 0x0E},
      {{3, 3, 34, 20}, ' ', 0x0B},
      // Its shadow: light shade in green.
      {{36, 3, 37, 22}, 0xB0, 0x02},
      {{3, 22, 35, 22}, 0xB0, 0x02},
      // The copy on the right, shifted by 42 columns.
      {{44, 2, 77, 2}, 0xDB, 0x0E},
      {{44, 21, 77, 21}, 0xDB, 0x0E},
      {{44, 3, 44, 20}, 0xDD, 0x0E},
      {{77, 3, 77, 20}, 0xDE, 0x0E},
      {{78, 3, 79, 22}, 0xB0, 0x02},
      {{45, 22, 77, 22}, 0xB0, 0x02},
      {{78, 2, 79, 2}, 0xB1, 0x03},
      {{44, 22, 44, 22}, 0xB1, 0x03},
  };
  for (const Region& r : regions) ExpectRegion(screen, r);
}

TEST(StatusPanel, FillsTheRightPanelWithLogoNameReleaseAndCredits) {
  Screen screen;
  DrawStatusPanel(screen);
  // The logo: block characters and spaces in light green, columns 53 to 69 of rows 4 to 7.
  for (int row = 4; row <= 7; ++row) {
    int blocks = 0;
    for (int column = 45; column <= 76; ++column) {
      const Cell cell = screen.At(column, row);
      if (column >= 53 && column <= 69) {
        EXPECT_TRUE(cell.ch == 0xDB || cell.ch == 0xDC || cell.ch == 0xDF || cell.ch == ' ')
            << "cell (" << column << ", " << row << ")";
        EXPECT_EQ(cell.attr, 0x0A) << "cell (" << column << ", " << row << ")";
        blocks += cell.ch != ' ';
      } else {
        EXPECT_EQ(cell, (Cell{' ', 0x0B})) << "cell (" << column << ", " << row << ")";
      }
    }
    EXPECT_GT(blocks, 0) << "row " << row;
  }
  ExpectText(screen, 48, 8, "RA<tm> Tallyboard", 0x0E);
  ExpectText(screen, 54, 10, "Release 1.00", 0x04);

  struct Credit {
    int column, row;
    std::uint8_t attr;
  };
  for (const Credit& c : {Credit{47, 12, 0x0A}, Credit{49, 13, 0x0A}, Credit{49, 14, 0x0A},
                          Credit{49, 15, 0x04}, Credit{46, 19, 0x04}, Credit{52, 20, 0x04}}) {
    SCOPED_TRACE("credit at (" + std::to_string(c.column) + ", " + std::to_string(c.row) + ")");
    EXPECT_EQ(screen.At(c.column - 1, c.row), (Cell{' ', 0x0B}));
    EXPECT_NE(screen.At(c.column, c.row).ch, ' ');
    EXPECT_EQ(screen.At(c.column, c.row).attr, c.attr);
    // It stays inside the panel: every cell up to the right side is its text or panel blank.
    for (int column = c.column; column <= 76; ++column) {
      const Cell cell = screen.At(column, c.row);
      EXPECT_TRUE(cell.attr == c.attr || cell == (Cell{' ', 0x0B})) << "column " << column;
    }
    EXPECT_EQ(screen.At(77, c.row).ch, 0xDE);
  }
}

}  // namespace
}  // namespace tly
