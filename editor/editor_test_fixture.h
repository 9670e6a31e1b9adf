#pragma once
// Fixtures of the editor's tests: a field kit on a scripted terminal, and a whole editor
// session on memory files and a fixed clock.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "editor/editor_session.h"
#include "editor/field_kit.h"
#include "testing/fake_clock.h"
#include "testing/memory_file_system.h"
#include "testing/scripted_terminal.h"

namespace tly {

class FieldKitTest : public ::testing::Test {
 protected:
  // The screen as presented when the n-th key (from 0) was read.
  const Screen& AtKey(std::size_t n) const { return terminal_.ScreensAtKeys().at(n); }
  const Screen& LastKeyScreen() const { return terminal_.ScreensAtKeys().back(); }

  ScriptedTerminal terminal_;
  Screen screen_;
  FieldKit kit_{screen_, terminal_};
};

// Checks that the screen shows the text at (column, row) with the attribute on every cell.
inline void ExpectText(const Screen& s, int column, int row, std::string_view text,
                       std::uint8_t attr) {
  const int width = static_cast<int>(text.size());
  EXPECT_EQ(s.Text(column, row, width), text) << "at (" << column << ", " << row << ")";
  for (int c = column; c < column + width; ++c) {
    EXPECT_EQ(s.At(c, row).attr, attr) << "at (" << c << ", " << row << ")";
  }
}

class EditorSessionTest : public ::testing::Test {
 protected:
  EditorSessionTest() {
    files_.AddDrive('C');
    files_.AddDirectory("C:\\RA");
  }
  const Screen& AtKey(std::size_t n) const { return terminal_.ScreensAtKeys().at(n); }
  void Enters(int n) {
    for (int i = 0; i < n; ++i) terminal_.AddKeys({key::kEnter});
  }

  ScriptedTerminal terminal_;
  FakeClock clock_{{1994, 5, 17}, {10, 0, 0}};
  MemoryFileSystem files_;
  EditorSession session_{terminal_, clock_, files_};
};

}  // namespace tly
