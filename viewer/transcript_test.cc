#include "viewer/transcript.h"

#include <gtest/gtest.h>

#include "viewer/screen_text.h"

namespace tly {
namespace {

TEST(TranscriptRowsTest, RowsKeepTheirColours) {
  const std::vector<CellRow> rows = TranscriptRows("\x1b[1;37;44mab\r\n\x1b[0;36;40mc");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][0], (Cell{'a', 0x1f}));
  EXPECT_EQ(rows[0][2], (Cell{' ', 0x07}));
  EXPECT_EQ(rows[1][0], (Cell{'c', 0x03}));
}

TEST(TranscriptRowsTest, ARowOfColouredBlanksAtTheEndIsShown) {
  // A bar of background colour is something a caller sees; light grey blanks on black are not.
  const std::vector<CellRow> rows = TranscriptRows("a\r\n\x1b[44m\x1b[K\r\n\x1b[0m\x1b[K");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1][79], (Cell{' ', 0x10}));
  EXPECT_EQ(TranscriptLines("a\r\n\x1b[44m\x1b[K\r\n\x1b[0m\x1b[K"),
            (std::vector<std::string>{"a", ""}));
}

TEST(TranscriptRowsTest, EveryClearKeepsTheScreenBeforeIt) {
  EXPECT_EQ(TranscriptLines("first\x1b[2Jsecond"), (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(TranscriptLines("first\x0csecond"), (std::vector<std::string>{"first", "second"}));
}

TEST(TranscriptRowsTest, AnEmptyFileShowsNoRow) { EXPECT_TRUE(TranscriptRows("").empty()); }

}  // namespace
}  // namespace tly
