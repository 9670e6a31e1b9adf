/*
 * Checks what selecting an encoding leaves behind: the marker on the progress screen, the mode
 * flags and the palette. A full-screen console over a scripted terminal shows what was drawn, and
 * a second, plain one shows that the style is set even when nothing is drawn.
 */
#include "generator/reports/select_encoding.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/scripted_terminal.h"

namespace tly {
namespace {

struct MarkerCase {
  Encoding encoding;
  std::string text;
};

// The flag true makes the terminal full screen, which SelectEncoding needs to draw the marker.
class SelectEncodingTest : public testing::Test {
 protected:
  ScriptedTerminal terminal{true};
  GeneratorConsole console{terminal};
  ReportStyle style;
};

TEST_F(SelectEncodingTest, DrawsTheMarkerTextInLightCyanAtColumnSixOfRowThirteen) {
  const std::string sun = "\x0f";
  const MarkerCase cases[] = {
      {Encoding::kAsc, "ASC " + sun + std::string(7, ' ') + "ANS" + std::string(7, ' ') + "AVT  "},
      {Encoding::kAns, "ASC" + std::string(9, ' ') + "ANS " + sun + std::string(5, ' ') + "AVT  "},
      {Encoding::kAvt,
       "ASC" + std::string(9, ' ') + "ANS" + std::string(7, ' ') + "AVT " + sun + " "},
  };
  for (const MarkerCase& c : cases) {
    SCOPED_TRACE(std::string(Extension(c.encoding)));
    // Filling the row with 'x' first wipes the marker of the case before and makes both edges of
    // the new one visible.
    console.screen().Fill({1, 13, 80, 13}, 'x', Attr(7, 0));
    SelectEncoding(style, c.encoding, console);
    EXPECT_EQ(EncodingMarkerText(c.encoding), c.text);
    const Screen& shown = terminal.Presented();
    EXPECT_EQ(shown.Text(6, 13, static_cast<int>(c.text.size())), c.text);
    for (int i = 0; i < static_cast<int>(c.text.size()); ++i) {
      EXPECT_EQ(shown.At(6 + i, 13).attr, Attr(11, 0));
    }
    EXPECT_EQ(shown.At(5, 13).ch, 'x');
    // The marker is 27 characters long, or 28 for AVT, so the first untouched column is 33 or 34.
    EXPECT_EQ(shown.At(6 + static_cast<int>(c.text.size()), 13).ch, 'x');
  }
}

TEST_F(SelectEncodingTest, SetsTheFlagsAndRefillsThePalette) {
  SelectEncoding(style, Encoding::kAns, console);
  EXPECT_TRUE(style.modes.AnsiMode);
  EXPECT_FALSE(style.modes.AvatarMode);
  const ColourPalette first = style.palette;
  // Selecting the same encoding again must give an equal palette; codes appended to the old ones
  // would show here.
  SelectEncoding(style, Encoding::kAns, console);
  EXPECT_EQ(style.palette, first);
  EXPECT_EQ(style.palette.FrameColour, "\x1b[1;37;44m");

  SelectEncoding(style, Encoding::kAvt, console);
  EXPECT_FALSE(style.modes.AnsiMode);
  EXPECT_TRUE(style.modes.AvatarMode);
  EXPECT_EQ(style.palette.FrameColour, "\x16\x01\x1f");

  // Coming from AVT, the plain palette must equal a default one, with no code carried over.
  SelectEncoding(style, Encoding::kAsc, console);
  EXPECT_FALSE(style.modes.AnsiMode);
  EXPECT_FALSE(style.modes.AvatarMode);
  EXPECT_EQ(style.palette, ColourPalette{});
}

TEST_F(SelectEncodingTest, PlainModePrintsNoMarkerLine) {
  ScriptedTerminal plain{false};
  GeneratorConsole plain_console{plain};
  SelectEncoding(style, Encoding::kAvt, plain_console);
  EXPECT_TRUE(plain.Lines().empty());
  EXPECT_EQ(plain.Presents(), 0);
  EXPECT_TRUE(style.modes.AvatarMode);
}

}  // namespace
}  // namespace tly
