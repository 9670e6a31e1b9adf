#include "viewer/cell_shapes.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>
#include <utility>
#include <vector>

namespace tly {
namespace {

// A line character's four arms, each 0 (none), 1 (single) or 2 (double).
enum Arm { kUp, kDown, kLeft, kRight };
using Arms = std::array<int, 4>;

// Code page 437's line characters, 0xB3 to 0xDA, by their arms (up, down, left, right).
constexpr std::array<Arms, 0xda - 0xb3 + 1> kLineArms = {{
    {1, 1, 0, 0},  // B3 │
    {1, 1, 1, 0},  // B4 ┤
    {1, 1, 2, 0},  // B5 ╡
    {2, 2, 1, 0},  // B6 ╢
    {0, 2, 1, 0},  // B7 ╖
    {0, 1, 2, 0},  // B8 ╕
    {2, 2, 2, 0},  // B9 ╣
    {2, 2, 0, 0},  // BA ║
    {0, 2, 2, 0},  // BB ╗
    {2, 0, 2, 0},  // BC ╝
    {2, 0, 1, 0},  // BD ╜
    {1, 0, 2, 0},  // BE ╛
    {0, 1, 1, 0},  // BF ┐
    {1, 0, 0, 1},  // C0 └
    {1, 0, 1, 1},  // C1 ┴
    {0, 1, 1, 1},  // C2 ┬
    {1, 1, 0, 1},  // C3 ├
    {0, 0, 1, 1},  // C4 ─
    {1, 1, 1, 1},  // C5 ┼
    {1, 1, 0, 2},  // C6 ╞
    {2, 2, 0, 1},  // C7 ╟
    {2, 0, 0, 2},  // C8 ╚
    {0, 2, 0, 2},  // C9 ╔
    {2, 0, 2, 2},  // CA ╩
    {0, 2, 2, 2},  // CB ╦
    {2, 2, 0, 2},  // CC ╠
    {0, 0, 2, 2},  // CD ═
    {2, 2, 2, 2},  // CE ╬
    {1, 0, 2, 2},  // CF ╧
    {2, 0, 1, 1},  // D0 ╨
    {0, 1, 2, 2},  // D1 ╤
    {0, 2, 1, 1},  // D2 ╥
    {2, 0, 0, 1},  // D3 ╙
    {1, 0, 0, 2},  // D4 ╘
    {0, 1, 0, 2},  // D5 ╒
    {0, 2, 0, 1},  // D6 ╓
    {2, 2, 1, 1},  // D7 ╫
    {1, 1, 2, 2},  // D8 ╪
    {1, 0, 1, 0},  // D9 ┘
    {0, 1, 0, 1},  // DA ┌
}};

Arm Opposite(Arm arm) { return static_cast<Arm>(arm ^ 1); }
bool Vertical(Arm arm) { return arm == kUp || arm == kDown; }
// The arms across an arm: the one on the lower side of its axis (left of a vertical arm,
// above a horizontal one) first.
std::array<Arm, 2> Across(Arm arm) {
  return Vertical(arm) ? std::array<Arm, 2>{kLeft, kRight} : std::array<Arm, 2>{kUp, kDown};
}

// Where a stroke lies along one axis of the cell: from the cell's edge or from the centre
// moved by `from` half strokes, to the far edge or to the centre moved by `to` half strokes.
struct Extent {
  bool from_edge = false, to_edge = false;
  int from = 0, to = 0;
};

struct Rect {
  Extent x, y;
};

// How far a single arm goes past the centre: through it to meet its opposite, up to the near
// line of the line it meets at a T, or over the whole of the line it turns into at a corner.
int SingleReach(const Arms& a, Arm arm) {
  const auto [lower, upper] = Across(arm);
  if (a[Opposite(arm)] != 0) return 1;
  if (a[lower] != 0 && a[upper] != 0) return std::max(a[lower], a[upper]) == 2 ? -1 : 1;
  return a[lower] == 2 || a[upper] == 2 ? 3 : 1;
}

// How far one of a double arm's two lines goes past the centre: the inner line stops at the
// double it turns into, a line that goes on straight meets its opposite, the outer line of a
// corner turns over the other arm's whole width.
int DoubleReach(const Arms& a, Arm arm, Arm side, Arm other_side) {
  if (a[side] == 2) return -1;
  if (a[Opposite(arm)] == 2) return 1;
  if (a[side] == 1) return 1;
  return a[other_side] == 2 ? 3 : 1;
}

// The stroke of an arm whose edges lie `from` and `to` half strokes across the centre.
Rect StrokeOf(Arm arm, int from, int to, int reach) {
  const Extent across{false, false, from, to};
  switch (arm) {
    case kUp:
      return {across, {true, false, 0, reach}};
    case kDown:
      return {across, {false, true, -reach, 0}};
    case kLeft:
      return {{true, false, 0, reach}, across};
    case kRight:
      break;
  }
  return {{false, true, -reach, 0}, across};
}

// One line of an arm pair: its edges across the axis, and the arm beside it on its side and
// on the other side (for the lines of a double).
struct Line {
  int from, to;
  int width;  // 1 single, 2 double
  Arm side, other_side;
};

std::vector<Rect> Strokes(const Arms& a) {
  std::vector<Rect> strokes;
  // Arms that go straight through the cell make one stroke from edge to edge, so that a run
  // of ─ or ║ has no joints at all.
  for (const std::pair<Arm, Arm>& pair : {std::pair{kUp, kDown}, std::pair{kLeft, kRight}}) {
    const Arm first = pair.first;
    const Arm second = pair.second;
    const std::array<Arm, 2> across = Across(first);
    const std::array<Line, 3> lines = {{{-1, 1, 1, across[0], across[1]},
                                        {-3, -1, 2, across[0], across[1]},
                                        {1, 3, 2, across[1], across[0]}}};
    for (const Line& line : lines) {
      const auto reach = [&a, &line](Arm arm) {
        return line.width == 1 ? SingleReach(a, arm)
                               : DoubleReach(a, arm, line.side, line.other_side);
      };
      const bool in_first = a[first] == line.width;
      const bool in_second = a[second] == line.width;
      if (in_first && in_second && reach(first) > 0 && reach(second) > 0) {
        Rect whole = StrokeOf(first, line.from, line.to, 0);
        (Vertical(first) ? whole.y : whole.x) = Extent{true, true, 0, 0};
        strokes.push_back(whole);
        continue;
      }
      if (in_first) strokes.push_back(StrokeOf(first, line.from, line.to, reach(first)));
      if (in_second) strokes.push_back(StrokeOf(second, line.from, line.to, reach(second)));
    }
  }
  return strokes;
}

// The centre of the cell's width or height (`half`) moved by n half strokes.
std::string FromCentre(const char* half, int n) {
  if (n == 0) return std::string("calc(") + half + ")";
  char text[64];
  std::snprintf(text, sizeof text, "calc(%s %c %g*var(--t))", half, n < 0 ? '-' : '+',
                (n < 0 ? -n : n) / 2.0);
  return text;
}

struct Layer {
  std::string image, position, size, repeat;
};

constexpr const char* kFill = "linear-gradient(var(--f),var(--f))";

// One stroke as one background layer. A stroke across the cell's whole width spans the
// element's whole run of cells as one piece; any other is a tile that repeats with each cell.
Layer LayerOf(const Rect& r) {
  Layer layer;
  if (r.x.from_edge && r.x.to_edge) {
    layer.image = kFill;
    layer.size = "100% ";
    layer.repeat = "no-repeat";
  } else {
    const std::string from = r.x.from_edge ? "0px" : FromCentre("50%", r.x.from);
    const std::string to = r.x.to_edge ? "100%" : FromCentre("50%", r.x.to);
    layer.image = "linear-gradient(90deg,transparent " + from + ",var(--f) " + from + " " + to +
                  ",transparent " + to + ")";
    layer.size = "var(--cw) ";
    layer.repeat = "repeat-x";
  }
  const char* half = "var(--rh)/2";
  if (r.y.from_edge && r.y.to_edge) {
    layer.position = "0 0";
    layer.size += "100%";
  } else if (r.y.from_edge) {
    layer.position = "0 0";
    layer.size += FromCentre(half, r.y.to);
  } else if (r.y.to_edge) {
    layer.position = "0 " + FromCentre(half, r.y.from);
    layer.size += "calc(var(--rh) - " + FromCentre(half, r.y.from) + ")";
  } else {
    layer.position = "0 " + FromCentre(half, r.y.from);
    layer.size += "calc(" + std::to_string(r.y.to - r.y.from) + "*var(--t)/2)";
  }
  return layer;
}

std::string Rule(std::uint8_t ch, const std::vector<Layer>& layers) {
  std::string image, position, size, repeat;
  for (const Layer& layer : layers) {
    const char* comma = image.empty() ? "" : ",";
    image += comma + layer.image;
    position += comma + layer.position;
    size += comma + layer.size;
    repeat += comma + layer.repeat;
  }
  return "." + ShapeClass(ch) + "{background-image:" + image + ";background-position:" + position +
         ";background-size:" + size + ";background-repeat:" + repeat + "}\n";
}

}  // namespace

bool HasShape(std::uint8_t ch) { return ch >= 0xb0 && ch <= 0xdf; }

std::string ShapeClass(std::uint8_t ch) {
  constexpr std::string_view kHex = "0123456789abcdef";
  return {'g', kHex[ch >> 4], kHex[ch & 0x0f]};
}

std::string ShapeStyle() {
  std::string css =
      // A stroke is an eighth of the cell's width, as in the PC's 8-pixel character cell,
      // but never thinner than a pixel.
      ".screen{--t:max(1px,calc(var(--cw)/8))}\n"
      ".g{color:transparent}\n";
  const std::string fill = kFill;
  // The shades: a quarter, a half and three quarters of the cell in the foreground colour,
  // as fine grains.
  const std::string grain = "calc(var(--cw)/4) calc(var(--rh)/8)";
  css += Rule(0xb0, {{"repeating-conic-gradient(var(--f) 0 25%,transparent 0 100%)", "0 0", grain,
                      "repeat"}});
  css += Rule(0xb1, {{"repeating-conic-gradient(var(--f) 0 25%,transparent 0 50%)", "0 0", grain,
                      "repeat"}});
  css += Rule(0xb2, {{"repeating-conic-gradient(transparent 0 25%,var(--f) 0 100%)", "0 0", grain,
                      "repeat"}});
  for (int ch = 0xb3; ch <= 0xda; ++ch) {
    std::vector<Layer> layers;
    for (const Rect& stroke : Strokes(kLineArms[static_cast<std::size_t>(ch - 0xb3)])) {
      layers.push_back(LayerOf(stroke));
    }
    css += Rule(static_cast<std::uint8_t>(ch), layers);
  }
  // The blocks: the whole cell, its lower, left, right or upper half.
  css += Rule(0xdb, {{fill, "0 0", "100% 100%", "no-repeat"}});
  css += Rule(0xdc, {{fill, "0 100%", "100% 50%", "no-repeat"}});
  css += Rule(0xdd, {{"linear-gradient(90deg,var(--f) 50%,transparent 50%)", "0 0",
                      "var(--cw) 100%", "repeat-x"}});
  css += Rule(0xde, {{"linear-gradient(90deg,transparent 50%,var(--f) 50%)", "0 0",
                      "var(--cw) 100%", "repeat-x"}});
  css += Rule(0xdf, {{fill, "0 0", "100% 50%", "no-repeat"}});
  return css;
}

}  // namespace tly
