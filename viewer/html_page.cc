#include "viewer/html_page.h"

#include <array>
#include <cstdint>

#include "model/cp437.h"

namespace tly {
namespace {

constexpr std::array<std::string_view, 16> kColourHex = {
    "#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa", "#aa5500", "#aaaaaa",
    "#555555", "#5555ff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff", "#ffff55", "#ffffff"};

bool IsBlank(std::uint8_t ch) { return ch == ' ' || ch == 0x00 || ch == 0xff; }

// The length of the UTF-8 sequence that starts the text, 0 when it is not one.
std::size_t Utf8Length(std::string_view s) {
  const auto byte = [&s](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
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
  if (s.size() < length) return 0;
  std::uint32_t code = lead & (0x7f >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xc0) != 0x80) return 0;
    code = code << 6 | (byte(i) & 0x3f);
  }
  if (code < min || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
  return length;
}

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

// Which cells of the row a screen reader skips: runs of decorative characters, except a run
// that stands between two other characters, where skipping it would join them into one word.
std::array<bool, kScreenColumns> HiddenCells(const CellRow& row) {
  std::array<bool, kScreenColumns> hidden{};
  int column = 0;
  while (column < kScreenColumns) {
    if (!IsDecorative(row[column].ch)) {
      ++column;
      continue;
    }
    const int start = column;
    while (column < kScreenColumns && IsDecorative(row[column].ch)) ++column;
    const bool text_before = start > 0 && !IsBlank(row[start - 1].ch);
    const bool text_after = column < kScreenColumns && !IsBlank(row[column].ch);
    if (!(text_before && text_after)) {
      for (int i = start; i < column; ++i) hidden[i] = true;
    }
  }
  return hidden;
}

void AppendRow(std::string& out, const CellRow& row) {
  const std::array<bool, kScreenColumns> hidden = HiddenCells(row);
  int column = 0;
  while (column < kScreenColumns) {
    const std::uint8_t attr = row[column].attr;
    const bool hide = hidden[column];
    out += "<span class=\"f" + std::to_string(attr & 0x0f) + " b" +
           std::to_string((attr >> 4) & 0x07) + ((attr & 0x80) != 0 ? " k\"" : "\"") +
           (hide ? " aria-hidden=\"true\">" : ">");
    for (; column < kScreenColumns && row[column].attr == attr && hidden[column] == hide;
         ++column) {
      const std::uint8_t ch = row[column].ch;
      AppendEscaped(out, ch == 0x00 ? U' ' : Cp437ToUnicode(ch));
    }
    out += "</span>";
  }
  out += '\n';
}

std::string Style(CellSize cell) {
  std::string css;
  if (cell.Fixed()) {
    css += ":root{--cw:" + std::to_string(cell.width_px) +
           "px;--rh:" + std::to_string(cell.height_px) + "px}\n";
    css +=
        "body{margin:0;padding:0}\n"
        "h1,h2{height:var(--rh);line-height:var(--rh);margin:0;font-size:calc(var(--rh)*.6);"
        "overflow:hidden;white-space:nowrap}\n";
  } else {
    // The block is never wider than the window (a phone shrinks it), nor larger than is
    // comfortable on a desktop.
    css += ":root{--cw:min(12px,calc((100vw - 16px)/80));--rh:calc(var(--cw)*2)}\n";
    css +=
        "body{margin:0;padding:8px 0}\n"
        "h1,h2{margin:.6em auto .4em;font-size:1.2rem}\n"
        "ul{margin:0 auto;width:calc(var(--cw)*80)}\n";
  }
  css +=
      ":root{color-scheme:dark}\n"
      "body{background:#000;color:#aaa;font-family:sans-serif}\n"
      "h1,h2{color:#fff;width:calc(var(--cw)*80);margin-left:auto;margin-right:auto}\n"
      "a{color:#5ff}\n"
      ".screen{width:calc(var(--cw)*80);margin:0 auto;padding:0;overflow:hidden;"
      "font-family:\"DejaVu Sans Mono\",\"Liberation Mono\",Menlo,Consolas,monospace;"
      "font-size:calc(var(--cw)*1.65);line-height:var(--rh);"
      "letter-spacing:calc(var(--cw) - 1ch);white-space:pre;background:#000}\n"
      ".screen span{display:inline-block;height:var(--rh);vertical-align:top}\n";
  for (int colour = 0; colour < 16; ++colour) {
    css += ".f" + std::to_string(colour) + "{color:" + std::string(ColourHex(colour)) + "}";
  }
  css += '\n';
  for (int colour = 0; colour < 8; ++colour) {
    css += ".b" + std::to_string(colour) + "{background:" + std::string(ColourHex(colour)) + "}";
  }
  css +=
      "\n"
      // A text screen blinks its characters about twice a second.
      "@keyframes blink{50%{color:transparent}}\n"
      ".k{animation:blink 1s step-end infinite}\n"
      "@media (prefers-reduced-motion:reduce){.k{animation:none}}\n";
  return css;
}

std::string Head(std::string_view title, std::string_view style) {
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
  out += HtmlEscaped(title);
  out += "</title>\n<style>\n";
  out += style;
  out += "</style>\n</head>\n<body>\n<main>\n";
  return out;
}

constexpr std::string_view kTail = "</main>\n</body>\n</html>\n";

}  // namespace

std::string_view ColourHex(int colour) { return kColourHex[colour & 0x0f]; }

bool IsDecorative(std::uint8_t ch) { return ch >= 0xb0 && ch <= 0xdf; }

std::string HtmlPage(std::string_view title, const std::vector<PageScreen>& screens,
                     CellSize cell) {
  const bool one = screens.size() == 1;
  std::string out = Head(one ? std::string_view(screens[0].name) : title, Style(cell));
  if (!one) out += "<h1>" + HtmlEscaped(title) + "</h1>\n";
  for (std::size_t i = 0; i < screens.size(); ++i) {
    const std::string id = "screen" + std::to_string(i + 1);
    out += "<section aria-labelledby=\"" + id + "\">\n";
    out += (one ? "<h1 id=\"" : "<h2 id=\"") + id + "\">" + HtmlEscaped(screens[i].name) +
           (one ? "</h1>\n" : "</h2>\n");
    out += "<pre class=\"screen\">";
    for (const CellRow& row : screens[i].rows) AppendRow(out, row);
    out += "</pre>\n</section>\n";
  }
  out += kTail;
  return out;
}

std::string HtmlIndex(std::string_view title, const std::vector<PageLink>& links) {
  std::string out = Head(title, Style({}));
  out += "<h1>" + HtmlEscaped(title) + "</h1>\n<ul>\n";
  for (const PageLink& link : links) {
    out +=
        "<li><a href=\"" + HtmlEscaped(link.href) + "\">" + HtmlEscaped(link.text) + "</a></li>\n";
  }
  out += "</ul>\n";
  out += kTail;
  return out;
}

std::string HtmlEscaped(std::string_view utf8) {
  std::string out;
  while (!utf8.empty()) {
    const std::size_t length = Utf8Length(utf8);
    if (length == 0) {
      out += "\xef\xbf\xbd";  // U+FFFD
      utf8.remove_prefix(1);
    } else if (length == 1) {
      AppendEscaped(out, static_cast<char32_t>(utf8[0]));
      utf8.remove_prefix(1);
    } else {
      out.append(utf8.substr(0, length));
      utf8.remove_prefix(length);
    }
  }
  return out;
}

}  // namespace tly
