#include "viewer/cell_shapes.h"

#include <gtest/gtest.h>

#include <string>

namespace tly {
namespace {

// The rule of the character's class.
std::string RuleOf(const std::string& css, std::uint8_t ch) {
  const std::string start = "." + ShapeClass(ch) + "{";
  const std::size_t at = css.find(start);
  if (at == std::string::npos) return "";
  return css.substr(at, css.find('}', at) - at + 1);
}

TEST(CellShapesTest, EveryShadeLineAndBlockCharacterHasAShape) {
  const std::string css = ShapeStyle();
  for (int ch = 0; ch < 256; ++ch) {
    const auto byte = static_cast<std::uint8_t>(ch);
    EXPECT_EQ(HasShape(byte), ch >= 0xb0 && ch <= 0xdf) << ch;
    if (HasShape(byte)) {
      EXPECT_NE(RuleOf(css, byte), "") << ch;
    }
  }
  EXPECT_EQ(ShapeClass(0xcd), "gcd");
}

TEST(CellShapesTest, LinesThatGoOnAndBlocksAreWholeStrokesWithoutJoints) {
  struct Case {
    std::uint8_t ch;
    const char* size;  // the background sizes, in order
  };
  const std::string css = ShapeStyle();
  const Case cases[] = {
      // ─ and ═ across the whole run, │ and ║ over the cell's whole height.
      {0xc4, "background-size:100% calc(2*var(--t)/2);"},
      {0xcd, "background-size:100% calc(2*var(--t)/2),100% calc(2*var(--t)/2);"},
      {0xb3, "background-size:var(--cw) 100%;"},
      {0xba, "background-size:var(--cw) 100%,var(--cw) 100%;"},
      // ╫: the doubles go on from edge to edge, and the single across them.
      {0xd7, "background-size:var(--cw) 100%,var(--cw) 100%,100% calc(2*var(--t)/2);"},
      {0xdb, "background-size:100% 100%;"},
      {0xdf, "background-size:100% 50%;"},
  };
  for (const Case& c : cases) {
    EXPECT_NE(RuleOf(css, c.ch).find(c.size), std::string::npos) << RuleOf(css, c.ch);
  }
  // A corner's outer line turns over the other arm's whole width: ╔'s vertical starts above
  // its horizontal's upper line.
  EXPECT_NE(RuleOf(css, 0xc9).find("background-position:0 calc(var(--rh)/2 - 1.5*var(--t))"),
            std::string::npos)
      << RuleOf(css, 0xc9);
}

}  // namespace
}  // namespace tly
