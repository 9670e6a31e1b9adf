#pragma once
// BBS screens as one self-contained web page (UTF-8, no script, nothing fetched): each screen
// as a caller saw it, 80 columns in the 16 text-mode colours, blinking where it blinks, its
// text readable by a screen reader in order with the decorative line and block characters
// hidden from it where that joins no words.

#include <string>
#include <string_view>
#include <vector>

#include "viewer/transcript.h"

namespace tly {

struct PageScreen {
  std::string name;  // the heading: the file's name as UTF-8
  std::vector<CellRow> rows;
};

// Without a width the page scales: the 80 columns take the window's width up to a comfortable
// size, so a phone shows them whole without scrolling sideways. With one, every cell is
// exactly width x height pixels and every heading one cell high: a picture of the page maps
// each cell onto a known rectangle.
struct CellSize {
  int width_px = 0;
  int height_px = 0;
  bool Fixed() const { return width_px > 0 && height_px > 0; }
};

// The red, green and blue of a text-mode colour (0 to 15), as "#rrggbb".
std::string_view ColourHex(int colour);

// Whether the character is a line, shade or block graphic (0xB0 to 0xDF).
bool IsDecorative(std::uint8_t ch);

// One page for the screens: a page of one screen is headed by its name, a page of several
// by the title with a heading per screen.
std::string HtmlPage(std::string_view title, const std::vector<PageScreen>& screens, CellSize cell);

struct PageLink {
  std::string text;  // UTF-8
  std::string href;  // a file name beside the index
};

// A small page linking to the pages of the screens.
std::string HtmlIndex(std::string_view title, const std::vector<PageLink>& links);

// The UTF-8 text with &, <, > and " escaped; bytes that are not UTF-8 become U+FFFD.
std::string HtmlEscaped(std::string_view utf8);

}  // namespace tly
