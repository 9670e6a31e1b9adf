#pragma once
// A table row of the decoder's tests: bytes fed to a fresh screen, and the top left corner of
// the screen (8 columns by as many rows as given) with the cursor that they must leave.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "viewer/screen_decoder.h"

namespace tly::testing {

struct GridCase {
  const char* what;
  std::string bytes;
  std::vector<std::string> rows;  // each padded with blanks to 8 columns
  int column = 0;                 // the cursor afterwards; 0: not checked
  int row = 0;
};

inline void ExpectGrid(const GridCase& c, Codes codes = Codes::kAnsi) {
  SCOPED_TRACE(c.what);
  Screen screen;
  ScreenDecoder decoder(screen, {}, codes);
  decoder.Feed(c.bytes);
  for (std::size_t r = 0; r < c.rows.size(); ++r) {
    std::string expected = c.rows[r];
    expected.resize(8, ' ');
    EXPECT_EQ(screen.Text(1, static_cast<int>(r) + 1, 8), expected) << "row " << r + 1;
  }
  if (c.column != 0) {
    EXPECT_EQ(decoder.Column(), c.column);
    EXPECT_EQ(decoder.Row(), c.row);
  }
}

}  // namespace tly::testing
