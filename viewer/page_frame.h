#pragma once
// The frame that every page of the board's web site shares: the head (language, description,
// an icon drawn from the board's characters, the style with its print style), the links and
// the heading at the top, and the footer that says when the page was made. The screen pages,
// their index and the charts page fill its body. Self-contained: no script, nothing fetched.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/local_time.h"

namespace tly {

struct PageLink {
  std::string text;  // UTF-8
  std::string href;  // a file name beside the page
  std::string rel;   // "index", "prev", "next" or empty
};

struct PageFrame {
  std::string title;        // the <title>, UTF-8
  std::string heading;      // the <h1>, UTF-8; none when empty
  std::string description;  // the description meta tag, UTF-8
  // The board's name, UTF-8: its first letter or digit goes into the icon ("B" when it has
  // none).
  std::string board_name;
  std::vector<PageLink> links;  // above the heading
  std::string under_heading;    // HTML of a line under the heading (a <time>, say); may be empty
  std::string style;            // the page's own CSS, after the frame's
  LocalTime made;               // when the page was made, for the footer
};

// The whole page with `body` (HTML) between the heading and the footer.
std::string FramedPage(const PageFrame& frame, std::string_view body);

// The frame above the body and below it, for a page whose body is written in place between
// them rather than made first and copied in.
void AppendFrameTop(std::string& out, const PageFrame& frame);
void AppendFrameBottom(std::string& out, const PageFrame& frame);

// "25 December 2026, 23:25 (UTC+1)" in a <time> whose datetime carries the seconds and the
// offset.
std::string TimeElement(const LocalTime& time);

// The title of a page made of the site's title and the board's name, either of which may be
// empty: "Statistics · Cave BBS", or the one that is there, or the default.
std::string SiteName(std::string_view title, std::string_view board_name);

// Appends the character as UTF-8, escaped where HTML needs it.
void AppendEscaped(std::string& out, char32_t code_point);

// When the page counts as made, in seconds since 1970 UTC: the value of SOURCE_DATE_EPOCH
// where it is set to a number, so that the same screens make the same page, else `now`.
std::int64_t MadeSeconds(const std::optional<std::string>& source_date_epoch, std::int64_t now);

// The UTF-8 text with &, <, > and " escaped; bytes that are not UTF-8 become U+FFFD.
std::string HtmlEscaped(std::string_view utf8);

}  // namespace tly
