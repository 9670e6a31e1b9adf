#include "viewer/html_page.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "model/cp437.h"
#include "viewer/cell_shapes.h"

namespace tly {
namespace {

constexpr std::array<std::string_view, 16> kColourHex = {
    "#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa", "#aa5500", "#aaaaaa",
    "#555555", "#5555ff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff", "#ffff55", "#ffffff"};

// The widest the 80 columns grow: 12 pixels a cell is comfortable on a desktop.
constexpr int kWidestCellPx = 12;
// An index shows this much of each screen: one screen's height.
constexpr std::size_t kPreviewRows = 25;

bool IsBlank(std::uint8_t ch) { return ch == ' ' || ch == 0x00 || ch == 0xff; }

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

// A short text of the page kept in place, copied whole (a fixed size copies fastest) and
// counted by its size.
template <std::size_t kCapacity>
struct Piece {
  std::array<char, kCapacity> bytes{};
  std::size_t size = 0;

  static Piece Of(std::string_view text) {
    Piece piece;
    piece.size = std::min(text.size(), kCapacity);
    std::copy_n(text.data(), piece.size, piece.bytes.data());
    return piece;
  }
  char* CopyTo(char* at) const {
    std::memcpy(at, bytes.data(), kCapacity);
    return at + size;
  }
};

// The texts a row is made of, built once, since a page can hold a great many cells: each
// code page 437 byte as UTF-8, escaped where HTML needs it; the opening of a run's span for
// each attribute ("<span class=\"f15 b7 k"); the shape class of each character that has one.
struct RowTexts {
  std::array<Piece<8>, 256> cells;
  std::array<Piece<24>, 256> opens;
  std::array<Piece<8>, 256> shapes;
};

const RowTexts& Texts() {
  static const RowTexts texts = [] {
    RowTexts made;
    for (int i = 0; i < 256; ++i) {
      const auto ch = static_cast<std::uint8_t>(i);
      std::string cell;
      AppendEscaped(cell, ch == 0x00 ? U' ' : Cp437ToUnicode(ch));
      made.cells[ch] = Piece<8>::Of(cell);
      std::string open = "<span class=\"f" + std::to_string(i & 0x0f) + " b" +
                         std::to_string((i >> 4) & 0x07) + ((i & 0x80) != 0 ? " k" : "");
      made.opens[ch] = Piece<24>::Of(open);
      if (HasShape(ch)) made.shapes[ch] = Piece<8>::Of(" g " + ShapeClass(ch));
    }
    return made;
  }();
  return texts;
}

constexpr std::string_view kHiddenEnd = "\" aria-hidden=\"true\">";
constexpr std::string_view kShownEnd = "\">";
constexpr std::string_view kClose = "</span>";
// The most one cell can take: a span of its own, hidden, with a shape.
constexpr std::size_t kMostPerCell = 24 + 8 + kHiddenEnd.size() + 8 + kClose.size();

char* Copy(char* at, std::string_view text) {
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

// The cells of a row as runs of one colour, one reading (hidden or not) and one shape, made
// in a buffer that holds the longest row and added to the page at once.
void AppendRow(std::string& out, const CellRow& row, int columns) {
  const std::array<bool, kScreenColumns> hidden = HiddenCells(row);
  const RowTexts& texts = Texts();
  const auto shape = [&row](int column) { return HasShape(row[column].ch) ? row[column].ch : 0; };
  std::array<char, kScreenColumns * kMostPerCell + 1> buffer;
  char* at = buffer.data();
  int column = 0;
  while (column < columns) {
    const std::uint8_t attr = row[column].attr;
    const bool hide = hidden[column];
    const int shaped = shape(column);
    at = texts.opens[attr].CopyTo(at);
    if (shaped != 0) at = texts.shapes[shaped].CopyTo(at);
    at = Copy(at, hide ? kHiddenEnd : kShownEnd);
    for (; column < columns && row[column].attr == attr && hidden[column] == hide &&
           shape(column) == shaped;
         ++column) {
      at = texts.cells[row[column].ch].CopyTo(at);
    }
    at = Copy(at, kClose);
  }
  *at++ = '\n';
  out.append(buffer.data(), static_cast<std::size_t>(at - buffer.data()));
}

void WriteScreen(PageOutput& out, const std::vector<CellRow>& rows, std::size_t limit,
                 int columns = kScreenColumns) {
  out.text() += "<pre class=\"screen\">";
  for (std::size_t i = 0; i < rows.size() && i < limit; ++i) {
    AppendRow(out.text(), rows[i], columns);
    out.Pass();
  }
  out.text() += "</pre>\n";
}

// The columns up to the last one that shows something in the rows: a preview leaves out the
// empty right of a screen narrower than 80 columns.
int ShownColumns(const std::vector<CellRow>& rows, std::size_t limit) {
  int columns = 1;
  for (std::size_t i = 0; i < rows.size() && i < limit; ++i) {
    for (int column = columns; column < kScreenColumns; ++column) {
      const Cell& cell = rows[i][column];
      if ((cell.ch != ' ' && cell.ch != 0x00) || (cell.attr & 0x70) != 0) columns = column + 1;
    }
  }
  return columns;
}

// The screens' own rules: the block of 80 columns, the colours and the blink.
std::string ScreenStyle() {
  std::string css =
      ".screen{--rh:calc(var(--cw)*2);width:calc(var(--cw)*80);margin:0;padding:0;"
      "overflow:hidden;font-family:\"DejaVu Sans Mono\",\"Liberation Mono\",Menlo,Consolas,"
      "monospace;font-size:calc(var(--cw)*1.65);line-height:var(--rh);"
      "letter-spacing:calc(var(--cw) - 1ch);white-space:pre;background:#000}\n"
      ".screen span{display:inline-block;height:var(--rh);vertical-align:top}\n"
      // Rows a whole number of pixels high: the browser puts lines on whole pixels, and rows
      // of a fraction would leave a hairline between some of them.
      "@supports (height:round(down,1.5px,1px)){.screen{--rh:round(down,calc(var(--cw)*2),"
      "1px)}}\n";
  for (int colour = 0; colour < 16; ++colour) {
    const std::string hex(ColourHex(colour));
    css += ".f" + std::to_string(colour) + "{color:" + hex + ";--f:" + hex + "}";
  }
  css += '\n';
  for (int colour = 0; colour < 8; ++colour) {
    css +=
        ".b" + std::to_string(colour) + "{background-color:" + std::string(ColourHex(colour)) + "}";
  }
  css += "\n" + ShapeStyle() +
         // A text screen blinks its characters about twice a second.
         "@keyframes blink{50%{color:transparent}}\n"
         "@keyframes blinkshape{50%{background-image:none}}\n"
         ".k{animation:blink 1s step-end infinite}\n"
         ".g.k{animation-name:blinkshape}\n"
         "@media (prefers-reduced-motion:reduce){.k,.g.k{animation:none}}\n";
  return css;
}

// The page of screens: the block is never wider than the page, nor larger than is
// comfortable; or every cell and every line above the screen has the fixed size.
std::string ScreensStyle(CellSize cell) {
  const std::string widest = std::to_string(kWidestCellPx * kScreenColumns) + "px";
  std::string css;
  if (cell.Fixed()) {
    const std::string cw = std::to_string(cell.width_px) + "px";
    const std::string rh = std::to_string(cell.height_px) + "px";
    css += ":root{--cw:" + cw + ";--page-width:calc(var(--cw)*80)}\n.screen{--cw:" + cw +
           ";--rh:" + rh + "}\nbody{padding:0}\n";
    css += "header>nav,header>h1,header>p.when,h2,p.screen-when{height:" + rh +
           ";line-height:" + rh + ";margin:0;font-size:calc(" + rh +
           "*.6);overflow:hidden;white-space:nowrap}\n";
  } else {
    css += ":root{--page-width:" + widest +
           "}\nmain{container-type:inline-size}\n.screen{--cw:min(" +
           std::to_string(kWidestCellPx) + "px,calc(100cqi/80))}\n";
  }
  css += ".screen-when{margin:0 0 .4em}\n";
  // After the screens' own rules, which these set the sizes of.
  return ScreenStyle() + css;
}

std::string IndexStyle() {
  return ":root{--page-width:72rem}\n"
         ".screens{list-style:none;margin:.8em 0 0;padding:0;display:grid;gap:1.4rem 1.2rem;"
         "grid-template-columns:repeat(auto-fill,minmax(min(100%,17rem),1fr))}\n"
         ".screens li{container-type:inline-size;min-width:0}\n"
         ".screens a{display:block;text-decoration:none}\n"
         ".preview{display:block;border:1px solid #333}\n"
         ".preview .screen{--cw:calc((100cqi - 2px)/var(--columns));"
         "width:calc(var(--cw)*var(--columns))}\n"
         ".screens .name{display:block;margin-top:.35em;font-size:1.05rem;"
         "text-decoration:underline}\n"
         ".screens .when{display:block;margin:.1em 0 0;font-size:.9rem}\n" +
         ScreenStyle();
}

std::string Written(const PageScreen& screen, std::string_view lead = "Screen written ") {
  return screen.written ? std::string(lead) + TimeElement(*screen.written) : std::string();
}

std::string TitlesOf(const std::vector<const PageScreen*>& screens) {
  std::string titles;
  for (const PageScreen* screen : screens) {
    titles += (titles.empty() ? "" : ", ") + screen->title;
  }
  return titles;
}

PageFrame Frame(const SiteOptions& site, std::string style) {
  PageFrame frame;
  frame.board_name = site.board_name;
  frame.made = site.made;
  frame.style = std::move(style);
  return frame;
}

}  // namespace

std::string_view ColourHex(int colour) { return kColourHex[colour & 0x0f]; }

bool IsDecorative(std::uint8_t ch) { return ch >= 0xb0 && ch <= 0xdf; }

void WriteHtmlPage(const SiteOptions& site, const std::vector<PageScreen>& screens,
                   const std::vector<PageLink>& links, PageOutput& out) {
  const std::string name = SiteName(site.title, site.board_name);
  PageFrame frame = Frame(site, ScreensStyle(site.cell));
  frame.links = links;
  if (screens.size() == 1) {
    const PageScreen& screen = screens[0];
    frame.title = SiteName(screen.title, name);
    frame.heading = screen.title;
    frame.description = screen.title + ", as the callers of " + name + " see it";
    frame.under_heading = Written(screen);
    AppendFrameTop(out.text(), frame);
    out.text() += "<section aria-label=\"" + HtmlEscaped(screen.title) + "\">\n";
    WriteScreen(out, screen.rows, screen.rows.size());
    out.text() += "</section>\n";
  } else {
    std::vector<const PageScreen*> all;
    for (const PageScreen& screen : screens) all.push_back(&screen);
    frame.title = frame.heading = name;
    frame.description = name + ": " + TitlesOf(all);
    AppendFrameTop(out.text(), frame);
    for (std::size_t i = 0; i < screens.size(); ++i) {
      const std::string id = "screen" + std::to_string(i + 1);
      out.text() += "<section aria-labelledby=\"" + id + "\">\n<h2 id=\"" + id + "\">" +
                    HtmlEscaped(screens[i].title) + "</h2>\n";
      if (screens[i].written) {
        out.text() += "<p class=\"screen-when\">" + Written(screens[i]) + "</p>\n";
      }
      WriteScreen(out, screens[i].rows, screens[i].rows.size());
      out.text() += "</section>\n";
    }
  }
  AppendFrameBottom(out.text(), frame);
  out.Finish();
}

std::string HtmlPage(const SiteOptions& site, const std::vector<PageScreen>& screens,
                     const std::vector<PageLink>& links) {
  return WholePage([&](PageOutput& out) { WriteHtmlPage(site, screens, links, out); });
}

void WriteHtmlIndex(const SiteOptions& site, const std::vector<IndexEntry>& entries,
                    PageOutput& out) {
  PageFrame frame = Frame(site, IndexStyle());
  frame.title = frame.heading = SiteName(site.title, site.board_name);
  std::vector<const PageScreen*> screens;
  for (const IndexEntry& entry : entries) screens.push_back(entry.screen);
  frame.description = frame.title + ": " + TitlesOf(screens);
  AppendFrameTop(out.text(), frame);
  out.text() += "<ul class=\"screens\">\n";
  for (const IndexEntry& entry : entries) {
    const PageScreen& screen = *entry.screen;
    out.text() += "<li><a href=\"" + HtmlEscaped(entry.href) + "\">";
    const int columns = ShownColumns(screen.rows, kPreviewRows);
    out.text() +=
        "<div class=\"preview\" aria-hidden=\"true\" style=\"--columns:" + std::to_string(columns) +
        "\">";
    WriteScreen(out, screen.rows, kPreviewRows, columns);
    out.text() += "</div><span class=\"name\">" + HtmlEscaped(screen.title) + "</span></a>";
    if (screen.written) {
      out.text() += "<span class=\"when\">" + Written(screen, "Written ") + "</span>";
    }
    out.text() += "</li>\n";
  }
  out.text() += "</ul>\n";
  AppendFrameBottom(out.text(), frame);
  out.Finish();
}

std::string HtmlIndex(const SiteOptions& site, const std::vector<IndexEntry>& entries) {
  return WholePage([&](PageOutput& out) { WriteHtmlIndex(site, entries, out); });
}

}  // namespace tly
