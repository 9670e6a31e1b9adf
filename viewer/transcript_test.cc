/*
 * Feeds short byte strings through the transcript and checks which rows survive, in what colours,
 * and how many the row limit leaves out. Most cases compare trimmed text; the colour tests look at
 * single cells.
 */
#include "viewer/transcript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "viewer/screen_text.h"

namespace tly {
namespace {

TEST(TranscriptRowsTest, RowsKeepTheirColours) {
  const std::vector<CellRow> rows = TranscriptRows("\x1b[1;37;44mab\r\n\x1b[0;36;40mc");
  ASSERT_EQ(rows.size(), 2u);
  // 0x1f is background 1 (blue) in the high digit and bright white, 8 + 7, in the low one. The
  // cell after the text was never written and keeps 0x07.
  EXPECT_EQ(rows[0][0], (Cell{'a', 0x1f}));
  EXPECT_EQ(rows[0][2], (Cell{' ', 0x07}));
  EXPECT_EQ(rows[1][0], (Cell{'c', 0x03}));
}

TEST(TranscriptRowsTest, ARowOfColouredBlanksAtTheEndIsShown) {
  // A bar of background colour is something a caller sees; light grey blanks on black are not.
  const std::vector<CellRow> rows = TranscriptRows("a\r\n\x1b[44m\x1b[K\r\n\x1b[0m\x1b[K");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1][79], (Cell{' ', 0x10}));
  EXPECT_EQ(TranscriptLines("a\r\n\x1b[44m\x1b[K\r\n\x1b[0m\x1b[K", Codes::kAnsi),
            (std::vector<std::string>{"a", ""}));
}

TEST(TranscriptRowsTest, EveryClearKeepsTheScreenBeforeIt) {
  EXPECT_EQ(TranscriptLines("first\x1b[2Jsecond", Codes::kAnsi),
            (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(TranscriptLines("first\x0csecond", Codes::kAnsi),
            (std::vector<std::string>{"first", "second"}));
}

TEST(TranscriptRowsTest, ATallPictureKeepsItsLastRows) {
  struct Case {
    const char* what;
    std::string bytes;
    std::size_t limit;
    std::vector<std::string> rows;
    std::uint64_t left_out;
  };
  // In the first case 4 and 5 overwrite the ring's slots of 1 and 2, and reading starts at the
  // oldest, 3. The literals of the second are split because "\x0c2" would be read as one hex
  // escape.
  const Case cases[] = {
      {"five lines, three kept", "1\r\n2\r\n3\r\n4\r\n5", 3, {"3", "4", "5"}, 2},
      {"screens before their clears count too",
       "1\x0c"
       "2\r\n3\x0c"
       "4",
       2,
       {"3", "4"},
       2},
      {"within the limit", "1\r\n2", 3, {"1", "2"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TranscriptBuilder builder(Codes::kAnsi, c.limit);
    builder.Feed(c.bytes);
    const Transcript t = builder.Finish();
    std::vector<std::string> rows;
    for (const CellRow& row : t.rows) rows.push_back(TrimmedText(row));
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(t.left_out, c.left_out);
  }
  // 30,000 line feeds: the first 24 take the cursor to the last row, every other one scrolls
  // a blank row off the top; the default limit keeps 10,000 of them.
  TranscriptBuilder builder(Codes::kAnsi);
  for (int i = 0; i < 30; ++i) builder.Feed(std::string(1000, '\n'));
  const Transcript t = builder.Finish();
  EXPECT_EQ(t.rows.size(), 10000u);
  // The final screen is blank and adds no row, so 29,976 rows were added and 19,976 are left out.
  EXPECT_EQ(t.left_out, 30000u - 24 - 10000);
  EXPECT_FALSE(RowShowsSomething(t.rows.back()));
}

// No row is kept, so Finish never reaches its modulo by the number of rows.
TEST(TranscriptRowsTest, AnEmptyFileShowsNoRow) { EXPECT_TRUE(TranscriptRows("").empty()); }

}  // namespace
}  // namespace tly
