#pragma once
// BBS screens as self-contained web pages (UTF-8, no script, nothing fetched): each screen as a
// caller saw it, 80 columns in the 16 text-mode colours, blinking where it blinks, its text
// readable by a screen reader in order with the decorative line and block characters hidden
// from it where that joins no words; and an index of the screens with a small picture of each.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/local_time.h"
#include "viewer/page_frame.h"
#include "viewer/page_output.h"
#include "viewer/page_screen.h"

namespace tly {

// Without a width the page scales: the 80 columns take the window's width up to a comfortable
// size, so a phone shows them whole without scrolling sideways. With one, every cell is
// exactly width x height pixels and every line above the screen one cell high: a picture of
// the page maps each cell onto a known rectangle.
struct CellSize {
  int width_px = 0;
  int height_px = 0;
  bool Fixed() const { return width_px > 0 && height_px > 0; }
};

// What the pages of one run share.
struct SiteOptions {
  std::string title;       // given by the user, UTF-8; may be empty
  std::string board_name;  // UTF-8; may be empty
  LocalTime made;
  CellSize cell;
};

// The red, green and blue of a text-mode colour (0 to 15), as "#rrggbb".
std::string_view ColourHex(int colour);

// Whether the character is a line, shade or block graphic (0xB0 to 0xDF).
bool IsDecorative(std::uint8_t ch);

// One page of the screens: a page of one screen is headed by its title, a page of several by
// the site's name with a heading per screen. The links go above the heading.
std::string HtmlPage(const SiteOptions& site, const std::vector<PageScreen>& screens,
                     const std::vector<PageLink>& links = {});
// The same page written to `out` as it is made.
void WriteHtmlPage(const SiteOptions& site, const std::vector<PageScreen>& screens,
                   const std::vector<PageLink>& links, PageOutput& out);

struct IndexEntry {
  const PageScreen* screen;
  std::string href;  // its page, a file name beside the index
};

// The page that lists the screens' pages by title, each with a small picture of its screen.
std::string HtmlIndex(const SiteOptions& site, const std::vector<IndexEntry>& entries);
void WriteHtmlIndex(const SiteOptions& site, const std::vector<IndexEntry>& entries,
                    PageOutput& out);

}  // namespace tly
