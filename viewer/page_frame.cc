/*
 * Builds the HTML around a page's body by appending to one string. FramedPage appends the top, the
 * body and the bottom; a caller that writes its body in place keeps that order, since the top
 * leaves the main element open and the bottom closes it. Text fields pass through HtmlEscaped,
 * while under_heading, style and the body go in as they stand and must already be HTML or CSS. The
 * remaining functions turn times, names and an epoch setting into text or seconds, and keep no
 * state between calls.
 */
#include "viewer/page_frame.h"

#include <array>
#include <cstdint>
#include <cstdio>

#include "model/cp437.h"

namespace tly {
namespace {

constexpr std::string_view kDefaultSiteName = "BBS screens";

constexpr std::array<std::string_view, 12> kMonths = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// The length of the UTF-8 sequence that starts the text, 0 when it is not one.
std::size_t Utf8Length(std::string_view s) {
  const auto byte = [&s](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
  // Reads the first byte without a size check, so the text must not be empty; the loop in
  // HtmlEscaped ensures that.
  const std::uint8_t lead = byte(0);
  std::size_t length = 0;
  std::uint32_t min = 0;
  if (lead < 0x80) return 1;
  if ((lead & 0xe0) == 0xc0) {
    length = 2, min = 0x80;
  } else if ((lead & 0xf0) == 0xe0) {
    length = 3, min = 0x800;
  } else if ((lead & 0xf8) == 0xf0) {
    length = 4, min = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text counts as broken, which also keeps the loop below
  // inside the view.
  if (s.size() < length) return 0;
  // The lead byte's length marks are masked off and each later byte adds six bits: for 0xC3 0xA9
  // the mask is 0x1F, leaving 3, and 3 << 6 | 0x29 is 0xE9.
  std::uint32_t code = lead & (0x7f >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xc0) != 0x80) return 0;
    code = code << 6 | (byte(i) & 0x3f);
  }
  // Rejects what has the right shape but is not UTF-8: overlong forms (0xC0 0xAF gives 0x2F, below
  // the minimum of 0x80), surrogates, and values past the end of Unicode.
  if (code < min || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
  return length;
}

std::string TwoDigits(int n) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

// The offset as ISO 8601 wants it: "+01:00", "-05:30", "+00:00".
std::string IsoOffset(int minutes) {
  // The sign comes off before the division, as -330 % 60 is -30 and would put a second minus into
  // the text; 330 gives 05 and 30.
  const int away = minutes < 0 ? -minutes : minutes;
  return std::string(minutes < 0 ? "-" : "+") + TwoDigits(away / 60) + ":" + TwoDigits(away % 60);
}

// The offset as a reader reads it: "UTC", "UTC+1", "UTC-5:30".
std::string ReadableOffset(int minutes) {
  if (minutes == 0) return "UTC";
  const int away = minutes < 0 ? -minutes : minutes;
  std::string text = std::string("UTC") + (minutes < 0 ? "-" : "+") + std::to_string(away / 60);
  if (away % 60 != 0) text += ":" + TwoDigits(away % 60);
  return text;
}

// The first letter or digit of the name, as the icon shows it.
char IconLetter(std::string_view name) {
  // Bytes of multi-byte characters match none of the ranges and are skipped, so a name starting
  // with an accented letter shows its next plain one. The result needs no escaping in the SVG.
  for (char c : name) {
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  }
  return 'B';
}

// The icon as a data: address, so the page fetches nothing for it: one cell of the board's
// screens, the frame's white lines on its blue with the board's initial in the title colour.
std::string IconHref(std::string_view board_name) {
  const std::string svg =
      "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 16'>"
      "<rect width='16' height='16' fill='#0000aa'/>"
      "<path d='M1 1.5H15M1 3.5H15M1.5 3.5V15M14.5 3.5V15' stroke='#ffffff' fill='none'/>"
      "<text x='8' y='13.5' font-family='monospace' font-size='10' font-weight='bold' "
      "text-anchor='middle' fill='#55ff55'>" +
      std::string(1, IconLetter(board_name)) + "</text></svg>";
  std::string href = "data:image/svg+xml,";
  for (unsigned char c : svg) {
    // Everything outside this set is percent-encoded, including the angle brackets, the # that
    // would start a fragment and % itself. The single quotes may stay because the link's attribute
    // is in double quotes.
    const bool plain =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
        std::string_view(" '=:/.-,_").find(static_cast<char>(c)) != std::string_view::npos;
    if (plain) {
      href += static_cast<char>(c);
    } else {
      // Room for the percent sign, two hex digits and the closing zero; c is unsigned, so there
      // are never more than two digits.
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      href += escaped;
    }
  }
  return href;
}

// Shared by every page: a dark page as the board's screens are dark, and white paper in
// print with the screens kept in their colours.
constexpr std::string_view kFrameStyle =
    ":root{color-scheme:dark}\n"
    "*{box-sizing:border-box}\n"
    "html{-webkit-text-size-adjust:100%;text-size-adjust:100%}\n"
    "body{margin:0;padding:8px;background:#000;color:#aaa;font:16px/1.4 sans-serif}\n"
    "header,main,footer{max-width:var(--page-width,60rem);margin:0 auto}\n"
    "nav{display:flex;flex-wrap:wrap;gap:.2em 1.2em;margin:0 0 .3em}\n"
    "h1{color:#fff;font-size:1.4rem;line-height:1.25;margin:.2em 0}\n"
    "h2{color:#fff;font-size:1.15rem;margin:1em 0 .4em}\n"
    "a{color:#5ff}\n"
    ".when{margin:.1em 0 .6em}\n"
    "footer{margin-top:1.2em;font-size:.9rem;color:#888}\n"
    "h1,h2,p,a,li{overflow-wrap:anywhere}\n"
    "@media print{:root{color-scheme:light}body{background:#fff;color:#000}"
    "h1,h2,a,footer{color:#000}nav{display:none}"
    ".screen{-webkit-print-color-adjust:exact;print-color-adjust:exact;break-inside:avoid}}\n";

}  // namespace

std::string TimeElement(const LocalTime& t) {
  const std::string datetime = std::to_string(t.year) + "-" + TwoDigits(t.month) + "-" +
                               TwoDigits(t.day) + "T" + TwoDigits(t.hour) + ":" +
                               TwoDigits(t.minute) + ":" + TwoDigits(t.second) +
                               IsoOffset(t.utc_offset_minutes);
  // A month outside 1 to 12 reads as "?" instead of indexing past kMonths; the datetime attribute
  // still carries the number as given.
  const std::string_view month =
      t.month >= 1 && t.month <= 12 ? kMonths[static_cast<std::size_t>(t.month - 1)] : "?";
  return "<time datetime=\"" + datetime + "\">" + std::to_string(t.day) + " " + std::string(month) +
         " " + std::to_string(t.year) + ", " + TwoDigits(t.hour) + ":" + TwoDigits(t.minute) +
         " (" + ReadableOffset(t.utc_offset_minutes) + ")</time>";
}

std::string SiteName(std::string_view title, std::string_view board_name) {
  if (title.empty()) return std::string(board_name.empty() ? kDefaultSiteName : board_name);
  // A title that already contains the board's name, in the same letter case, is not given it
  // twice.
  if (board_name.empty() || title.find(board_name) != std::string_view::npos) {
    return std::string(title);
  }
  return std::string(title) + " \u00b7 " + std::string(board_name);
}

std::int64_t MadeSeconds(const std::optional<std::string>& epoch, std::int64_t now) {
  // Eighteen digits at most stay below the largest 64-bit value, about 9.2e18, so the sum below
  // cannot overflow.
  if (!epoch || epoch->empty() || epoch->size() > 18) return now;
  std::int64_t seconds = 0;
  for (char c : *epoch) {
    // One character that is not a digit, a sign or blank included, discards the whole value, not
    // just the rest of it.
    if (c < '0' || c > '9') return now;
    seconds = seconds * 10 + (c - '0');
  }
  return seconds;
}

void AppendFrameTop(std::string& out, const PageFrame& frame) {
  out +=
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
  out += HtmlEscaped(frame.title);
  out += "</title>\n<meta name=\"description\" content=\"" + HtmlEscaped(frame.description) +
         "\">\n<link rel=\"icon\" href=\"" + IconHref(frame.board_name) + "\">\n<style>\n";
  // The page's own style follows, so its rules win over these at equal specificity, and it can set
  // --page-width to replace the 60rem default.
  out += kFrameStyle;
  out += frame.style;
  out += "</style>\n</head>\n<body>\n<header>\n";
  if (!frame.links.empty()) {
    out += "<nav>";
    for (const PageLink& link : frame.links) {
      out += "<a href=\"" + HtmlEscaped(link.href) + "\"";
      if (!link.rel.empty()) out += " rel=\"" + HtmlEscaped(link.rel) + "\"";
      out += ">" + HtmlEscaped(link.text) + "</a>";
    }
    out += "</nav>\n";
  }
  if (!frame.heading.empty()) out += "<h1>" + HtmlEscaped(frame.heading) + "</h1>\n";
  if (!frame.under_heading.empty()) {
    out += "<p class=\"when\">" + frame.under_heading + "</p>\n";
  }
  out += "</header>\n<main>\n";
}

void AppendFrameBottom(std::string& out, const PageFrame& frame) {
  out += "</main>\n<footer>\n<p>Page made " + TimeElement(frame.made) + "</p>\n</footer>\n";
  out += "</body>\n</html>\n";
}

std::string FramedPage(const PageFrame& frame, std::string_view body) {
  std::string out;
  AppendFrameTop(out, frame);
  out += body;
  AppendFrameBottom(out, frame);
  return out;
}

// The single quote is left alone, so escaped text is fit for attributes in double quotes only.
void AppendEscaped(std::string& out, char32_t code_point) {
  switch (code_point) {
    case U'&':
      out += "&amp;";
      break;
    case U'<':
      out += "&lt;";
      break;
    case U'>':
      out += "&gt;";
      break;
    case U'"':
      out += "&quot;";
      break;
    default:
      out += Utf8Encode(code_point);
  }
}

std::string HtmlEscaped(std::string_view utf8) {
  std::string out;
  while (!utf8.empty()) {
    const std::size_t length = Utf8Length(utf8);
    // A broken sequence costs one byte and one replacement character, then reading resumes at the
    // next byte: 0xC3 followed by "a" keeps the "a".
    if (length == 0) {
      out += "\xef\xbf\xbd";  // U+FFFD
      utf8.remove_prefix(1);
    } else if (length == 1) {
      // Length 1 means a byte below 0x80, so the cast from char cannot meet a negative value.
      AppendEscaped(out, static_cast<char32_t>(utf8[0]));
      utf8.remove_prefix(1);
    } else {
      // Longer sequences are copied unchanged, as the characters to escape are all single bytes.
      out.append(utf8.substr(0, length));
      utf8.remove_prefix(length);
    }
  }
  return out;
}

}  // namespace tly
