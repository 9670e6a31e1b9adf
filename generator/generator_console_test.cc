/*
 * Runs the console against a scripted terminal that records the lines written and the screens
 * presented. The constructor's flag chooses full-screen or plain mode, and each test checks that
 * output took the one way and left the other untouched.
 */
#include "generator/generator_console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/scripted_terminal.h"

namespace tly {
namespace {

using Lines = std::vector<std::string>;

TEST(GeneratorConsole, FullScreenWritesEachStatusLineAtItsPlaceAndShowsIt) {
  ScriptedTerminal terminal(true);
  GeneratorConsole console(terminal);
  console.StatusLine(4, 4, "\xFE Reading Configuration File", Attr(11, 0));
  EXPECT_EQ(terminal.Presents(), 1);
  EXPECT_EQ(terminal.Presented().Text(4, 4, 28), "\xFE Reading Configuration File");
  EXPECT_EQ(terminal.Presented().At(4, 4).attr, Attr(11, 0));
  console.Draw(6, 11, "\xC0\xC4\x10 ", Attr(11, 0));
  // The count is the running total: the status line and the drawing have each presented the screen
  // once.
  EXPECT_EQ(terminal.Presents(), 2);
  EXPECT_EQ(terminal.Presented().Text(6, 11, 4), "\xC0\xC4\x10 ");
  EXPECT_TRUE(terminal.Lines().empty());
}

TEST(GeneratorConsole, PlainModePrintsStatusLinesTrimmedAndDrawsNothingVisible) {
  ScriptedTerminal terminal(false);
  GeneratorConsole console(terminal);
  console.StatusLine(4, 4, "\xFE Reading Configuration File", Attr(11, 0));
  console.Draw(6, 11, "\xC0\xC4\x10 ", Attr(11, 0));  // no plain form
  console.StatusLine(10, 11, "Best Callers          ", Attr(4, 0));
  console.StatusLine(3, 3, "    ", Attr(11, 0));
  console.Show();
  // Three status lines give three entries. Draw and Show add none, the padding after "Best
  // Callers" is gone, and the line of four blanks comes out empty instead of being dropped.
  EXPECT_EQ(terminal.Lines(), (Lines{"\xFE Reading Configuration File", "Best Callers", ""}));
  EXPECT_EQ(terminal.Presents(), 0);
  EXPECT_TRUE(terminal.ErrorLines().empty());
}

TEST(GeneratorConsole, CursorLineWritesAtTheCursorAndMovesToTheNextRow) {
  // The cursor has to move alike in both modes, so the same checks run twice and only the place
  // where the text arrives differs.
  for (bool full_screen : {true, false}) {
    SCOPED_TRACE(full_screen ? "full screen" : "plain");
    ScriptedTerminal terminal(full_screen);
    GeneratorConsole console(terminal);
    console.screen().SetCursor(1, 1);
    // The space after \xFE also ends the escape; a "D" right behind it would be read as another
    // hex digit.
    console.CursorLine("\xFE Done...", Attr(11, 0));
    EXPECT_EQ(console.screen().Text(1, 1, 9), "\xFE Done...");
    EXPECT_EQ(console.screen().CursorColumn(), 1);
    EXPECT_EQ(console.screen().CursorRow(), 2);
    if (full_screen) {
      EXPECT_EQ(terminal.Presented().Text(1, 1, 9), "\xFE Done...");
      EXPECT_TRUE(terminal.Lines().empty());
    } else {
      EXPECT_EQ(terminal.Lines(), (Lines{"\xFE Done..."}));
    }
  }
}

}  // namespace
}  // namespace tly
