#pragma once
// The line, block and shade characters of code page 437 drawn as shapes of their cell rather
// than by the font: a font's glyphs stop short of the cell at most sizes, which leaves gaps
// between rows and seams on screens with two device pixels to one, where a caller's screen
// showed one unbroken line or a solid block.

#include <cstdint>
#include <string>

namespace tly {

// Whether the character is drawn as a shape (0xB0 to 0xDF: shades, lines, blocks).
bool HasShape(std::uint8_t ch);

// The class that draws the character's shape ("gcd" for 0xCD); a run of cells of one shape
// can share one element.
std::string ShapeClass(std::uint8_t ch);

// The rules of every shape: the character itself is kept (for copying and reading) but not
// painted, and the shape is painted in the foreground colour, which the colour classes give
// as --f.
std::string ShapeStyle();

}  // namespace tly
