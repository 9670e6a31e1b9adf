/*
 * Builds pages from short ANSI byte strings and checks the HTML as text, searching for exact
 * pieces of it rather than parsing it. Screen1 turns bytes into a titled PageScreen, Page puts
 * screens on a site without names, and PageRows strips the markup again so that a test can compare
 * plain rows. Tests of headings, links and the index call the page functions directly with their
 * own options. Because the markup is matched literally, reordering classes or attributes in the
 * page writer breaks these tests.
 */
#include "viewer/html_page.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "viewer/transcript.h"

namespace tly {
namespace {

PageScreen Screen1(std::string_view bytes, std::string title = "TLY_TEST.ANS") {
  PageScreen screen = ScreenForPage("TLY_TEST.ANS", bytes);
  screen.title = std::move(title);
  return screen;
}

// Both names are empty, so tests of headings set their own. The time's last number is the offset
// from UTC in minutes: 60 is written as +01:00.
const SiteOptions kSite = {"", "", {2026, 12, 25, 23, 5, 9, 60}, {}};

std::string Page(const std::vector<PageScreen>& screens, CellSize cell = {}) {
  SiteOptions site = kSite;
  site.cell = cell;
  return HtmlPage(site, screens);
}

// The rows of the page's first screen as they read without the markup.
std::vector<std::string> PageRows(const std::string& page) {
  const std::size_t begin = page.find("<pre class=\"screen\">");
  const std::size_t end = page.find("</pre>", begin);
  std::string text;
  bool in_tag = false;
  // An opening bracket sets in_tag before the character could be added and a closing one clears it
  // only afterwards, so neither bracket of a tag gets into the text.
  for (std::size_t i = page.find('>', begin) + 1; i < end; ++i) {
    if (page[i] == '<') in_tag = true;
    if (!in_tag) text += page[i];
    if (page[i] == '>') in_tag = false;
  }
  // The ampersand goes last: a cell text of &lt; stands on the page as &amp;lt; and decoding the
  // ampersand first would turn it into a bare less-than sign.
  for (const auto& [entity, ch] :
       {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}}) {
    for (std::size_t at = text.find(entity); at != std::string::npos;
         at = text.find(entity, at + 1)) {
      text.replace(at, std::string_view(entity).size(), ch);
    }
  }
  std::vector<std::string> rows;
  for (std::size_t at = 0; at < text.size();) {
    // AppendRow ends each row with a newline, so this find succeeds and the loop stops exactly at
    // the text's end.
    const std::size_t newline = text.find('\n', at);
    rows.push_back(text.substr(at, newline - at));
    at = newline + 1;
  }
  return rows;
}

// The number of characters in UTF-8 text.
std::size_t Characters(const std::string& utf8) {
  std::size_t n = 0;
  // Skips UTF-8 continuation bytes (binary 10xxxxxx), so a line character of three bytes counts
  // once.
  for (char c : utf8) n += (static_cast<unsigned char>(c) & 0xc0) != 0x80;
  return n;
}

TEST(HtmlPageTest, ASelfContainedPageInUtf8) {
  const std::string page = Page({Screen1("hello")});
  EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
  EXPECT_NE(page.find("name=\"viewport\" content=\"width=device-width"), std::string::npos);
  for (const char* outside : {"<script", "src=", "url(", "@import"}) {
    EXPECT_EQ(page.find(outside), std::string::npos) << outside;
  }
  // The only address on a page of one screen is its icon's, inline.
  std::size_t hrefs = 0;
  for (std::size_t at = page.find("href=\""); at != std::string::npos;
       at = page.find("href=\"", at + 1), ++hrefs) {
    EXPECT_EQ(page.compare(at, 25, "href=\"data:image/svg+xml,"), 0) << page.substr(at, 40);
  }
  EXPECT_EQ(hrefs, 1u);
}

TEST(HtmlPageTest, EveryRowHoldsEightyCellsInCodePage437AsUnicode) {
  const std::string page =
      Page({Screen1("\x1b[1;37;44m\xd5\xcd\xb8\r\n\xb3\xb0\xdb\xfe\x10 <&>\r\n\r\nend")});
  const std::vector<std::string> rows = PageRows(page);
  ASSERT_EQ(rows.size(), 4u);
  for (const std::string& row : rows) EXPECT_EQ(Characters(row), 80u) << row;
  // These lengths are bytes: three characters of three bytes make 9 here, and in the next row five
  // of them plus five ASCII characters make 20.
  EXPECT_EQ(rows[0].substr(0, 9), "\u2552\u2550\u2555");
  EXPECT_EQ(rows[1].substr(0, 20), "\u2502\u2591\u2588\u25a0\u25ba <&> ");
  EXPECT_EQ(rows[3].substr(0, 3), "end");
}

TEST(HtmlPageTest, TheBoardsControlBytesActAndAreNeverDrawn) {
  // The literal is split after the first \x0c because a hex escape takes in all hex digits that
  // follow, and both letters of "ab" are hex digits.
  const std::string page =
      Page({Screen1("\x05\x0c"
                    "ab\r\n"
                    "Press [ENTER]\x01\x0c\r\n")});
  const std::vector<std::string> rows = PageRows(page);
  ASSERT_EQ(rows.size(), 1u);  // the screen before the closing clear
  EXPECT_EQ(rows[0].substr(0, 3), "ab ");
  for (const char* glyph : {"\u263a", "\u2663", "\u2640"}) {  // how 0x01, 0x05, 0x0C would look
    EXPECT_EQ(page.find(glyph), std::string::npos);
  }
}

TEST(HtmlPageTest, ColoursAndBlinkAsClasses) {
  const std::string page = Page({Screen1("\x1b[1;37;44mA\x1b[5m\x1b[1;36;44mB\x1b[0;34;40mC")});
  // ANSI numbers its colours differently from the classes: 44 is blue, b1, and bright 37 is 7 + 8
  // = f15. B has attribute 0x9b: the low four bits give f11, the next three b1 and the top bit k.
  EXPECT_NE(page.find("<span class=\"f15 b1\">A</span>"), std::string::npos);
  EXPECT_NE(page.find("<span class=\"f11 b1 k\">B</span>"), std::string::npos);
  EXPECT_NE(page.find("<span class=\"f1 b0\">C"), std::string::npos);
  EXPECT_NE(page.find(".f11{color:#55ffff;--f:#55ffff}"), std::string::npos);
  EXPECT_NE(page.find(".b1{background-color:#0000aa}"), std::string::npos);
  EXPECT_NE(page.find(".k{animation:blink"), std::string::npos);
  EXPECT_NE(page.find("@media (prefers-reduced-motion:reduce){.k,.g.k{animation:none}}"),
            std::string::npos);
}

TEST(HtmlPageTest, LineAndBlockCharactersAreRunsOfOneShapeEach) {
  // The last two characters are one decorative run, hidden as a whole because a blank follows, yet
  // they need two spans since their shape and blink differ.
  const std::string page =
      Page({Screen1("\x1b[1;37;44m\xdb\xdb\xcd\xcd\xcd"
                    "A\xcd\x1b[5m\xb0")});
  const char* const in_order[] = {
      "<span class=\"f15 b1 g gdb\" aria-hidden=\"true\">\u2588\u2588</span>",
      "<span class=\"f15 b1 g gcd\" aria-hidden=\"true\">\u2550\u2550\u2550</span>",
      "<span class=\"f15 b1\">A</span>",
      "<span class=\"f15 b1 g gcd\" aria-hidden=\"true\">\u2550</span>",
      "<span class=\"f15 b1 k g gb0\""};
  std::size_t at = 0;
  for (const char* part : in_order) {
    // Each search starts where the previous part was found, so the parts must also come in this
    // order.
    const std::size_t found = page.find(part, at);
    ASSERT_NE(found, std::string::npos) << part;
    at = found;
  }
  // A blinking shape blinks its shape: its character is never painted.
  EXPECT_NE(page.find(".g.k{animation-name:blinkshape}"), std::string::npos);
  EXPECT_NE(page.find(".g{color:transparent}"), std::string::npos);
}

// A row where every cell is a span of its own, the longest a row gets: each blinks, is hidden
// and has a shape, and the colours take turns.
TEST(HtmlPageTest, ARowOfACellPerSpanIsWholeInOrder) {
  // Bright and blink stay on while 33 and 37 switch the foreground between f14 and f15, so no two
  // neighbours share a span; 40 pairs fill the 80 columns.
  std::string bytes = "\x1b[1;5;37;47m";
  for (int i = 0; i < 40; ++i) bytes += "\xdb\x1b[33m\xdb\x1b[37m";
  std::string row;
  for (int i = 0; i < 40; ++i) {
    row +=
        "<span class=\"f15 b7 k g gdb\" aria-hidden=\"true\">\u2588</span>"
        "<span class=\"f14 b7 k g gdb\" aria-hidden=\"true\">\u2588</span>";
  }
  // Each span takes 21 + 6 + 21 + 3 + 7 = 58 bytes, so the row's 4640 fit AppendRow's buffer of 80
  // * 68 + 1 = 5441. The newline in the expected text shows that nothing follows the last cell.
  EXPECT_NE(Page({Screen1(bytes)}).find("<pre class=\"screen\">" + row + "\n"), std::string::npos);
}

// A tall page goes to standard output in pieces as it is made; together they are the page,
// for one screen, several, and the index.
TEST(HtmlPageTest, APageWrittenInPiecesIsTheWholePage) {
  std::string bytes;
  for (int row = 0; row < 3000; ++row) {
    for (int colour = 0; colour < 8; ++colour) {
      // Eight colours of four characters give 32 filled cells a row. Three of the four need
      // escaping, and the line character stays readable between two characters but is hidden at
      // the end of the row.
      bytes += "\x1b[3" + std::to_string(colour) + "m&\"<\xcd";
    }
    bytes += "\r\n";
  }
  const PageScreen tall = Screen1(bytes, "Tall");
  const std::vector<PageScreen> one = {tall}, two = {tall, Screen1("short")};
  // The entries hold pointers into these vectors, which therefore must stay unchanged while the
  // cases run.
  const std::vector<IndexEntry> entries = {{&one[0], "a.html"}, {&two[1], "b.html"}};
  const std::vector<PageLink> links = {{"Index", "index.html", "index"}};
  struct Case {
    const char* name;
    std::function<void(PageOutput&)> write;
    std::string whole;
  };
  const Case cases[] = {
      {"one screen", [&](PageOutput& out) { WriteHtmlPage(kSite, one, links, out); },
       HtmlPage(kSite, one, links)},
      {"two screens", [&](PageOutput& out) { WriteHtmlPage(kSite, two, {}, out); },
       HtmlPage(kSite, two)},
      {"index", [&](PageOutput& out) { WriteHtmlIndex(kSite, entries, out); },
       HtmlIndex(kSite, entries)},
  };
  for (const Case& c : cases) {
    std::vector<std::string> pieces;
    PageOutput out([&pieces](std::string_view piece) { pieces.emplace_back(piece); });
    c.write(out);
    std::string joined;
    for (const std::string& piece : pieces) joined += piece;
    EXPECT_EQ(joined, c.whole) << c.name;
    EXPECT_EQ(WholePage(c.write), c.whole) << c.name;
    // Compares two yes-or-no answers: a page over 100000 bytes must arrive in several pieces and a
    // shorter one must not. The index previews only 25 of the tall screen's 3000 rows.
    EXPECT_EQ(pieces.size() > 1, c.whole.size() > 100000) << c.name;
  }
}

TEST(HtmlPageTest, DecorativeRunsAreHiddenFromScreenReadersUnlessTheyJoinWords) {
  struct Case {
    const char* row;
    const char* hidden;  // the text of the first hidden span, or "" for none
  };
  // A run is hidden when a blank or the row's edge is on at least one side: the two double lines
  // start the row, so the bracket after them does not matter. Between A and B the line stays
  // readable, or the two would be read as one word.
  const Case cases[] = {
      {"\xb3 Name \xb3\xb0\xb0", "\u2502"},
      {"\xcd\xcd[ Menu ]", "\u2550\u2550"},
      {"A\xcd"
       "B",
       ""},
      {"ab \xdb\xdb", "\u2588\u2588"},
  };
  for (const Case& c : cases) {
    const std::string page = Page({Screen1(c.row)});
    const std::size_t hidden = page.find(" aria-hidden=\"true\">");
    if (*c.hidden == '\0') {
      EXPECT_EQ(hidden, std::string::npos) << c.row;
    } else {
      ASSERT_NE(hidden, std::string::npos) << c.row;
      // 20 is the length of the text searched for above, so this is the first character inside the
      // span.
      const std::size_t text = hidden + 20;
      EXPECT_EQ(page.substr(text, page.find('<', text) - text), c.hidden) << c.row;
    }
  }
}

TEST(HtmlPageTest, HeadingsForOneScreenOrSeveral) {
  SiteOptions site = kSite;
  site.board_name = "Cave BBS";
  PageScreen call = Screen1("x", "Best Callers (Times)");
  call.written = LocalTime{2026, 12, 25, 4, 0, 0, 60};
  // The site has no title yet, so the board's name alone follows the screen's title; the visible
  // heading leaves it out.
  const std::string one = HtmlPage(site, {call});
  EXPECT_NE(one.find("<title>Best Callers (Times) \u00b7 Cave BBS</title>"), std::string::npos);
  EXPECT_NE(one.find("content=\"Best Callers (Times), as the callers of Cave BBS see it\""),
            std::string::npos);
  EXPECT_NE(one.find("<h1>Best Callers (Times)</h1>\n<p class=\"when\">Screen written "
                     "<time datetime=\"2026-12-25T04:00:00+01:00\">"),
            std::string::npos);
  EXPECT_NE(one.find("Page made <time datetime=\"2026-12-25T23:05:09+01:00\">"), std::string::npos);
  EXPECT_EQ(one.find("<h2"), std::string::npos);

  site.title = "Board & <Co>";
  // The byte 0xff cannot occur in UTF-8, so the heading must show one replacement character for
  // it.
  const std::string two = HtmlPage(site, {Screen1("x", "A"), Screen1("y", "B\xff")});
  EXPECT_NE(two.find("<title>Board &amp; &lt;Co&gt; \u00b7 Cave BBS</title>"), std::string::npos);
  EXPECT_NE(two.find("<h1>Board &amp; &lt;Co&gt; \u00b7 Cave BBS</h1>"), std::string::npos);
  const std::size_t a = two.find("<h2 id=\"screen1\">A</h2>");
  const std::size_t b = two.find("<h2 id=\"screen2\">B\ufffd</h2>");
  ASSERT_NE(a, std::string::npos);
  ASSERT_NE(b, std::string::npos);
  EXPECT_LT(a, b);
  EXPECT_NE(two.find("<section aria-labelledby=\"screen2\">"), std::string::npos);
}

TEST(HtmlPageTest, AScreensPageLinksToItsIndexAndNeighbours) {
  const std::string page =
      HtmlPage(kSite, {Screen1("x", "B")},
               {{"All screens", "index.html", "index"}, {"Previous: A", "a.html", "prev"}});
  const std::size_t nav = page.find(
      "<nav><a href=\"index.html\" rel=\"index\">All screens</a>"
      "<a href=\"a.html\" rel=\"prev\">Previous: A</a></nav>");
  ASSERT_NE(nav, std::string::npos);
  EXPECT_LT(nav, page.find("<h1>B</h1>"));
}

TEST(HtmlPageTest, TheBlockShrinksToTheWindowOrHasFixedCells) {
  const std::string scaled = Page({Screen1("x")});
  // The cell is an eightieth of the container up to 12 pixels: 400 pixels give 5 a cell, and from
  // 960 on it stays at 12.
  EXPECT_NE(scaled.find("--cw:min(12px,calc(100cqi/80))"), std::string::npos);
  const std::string fixed = Page({Screen1("x")}, {14, 30});
  EXPECT_NE(fixed.find("--cw:14px"), std::string::npos);
  EXPECT_NE(fixed.find("--rh:30px"), std::string::npos);
  EXPECT_EQ(fixed.find("cqi"), std::string::npos);
}

TEST(HtmlIndexTest, EachScreenByTitleWithAPreviewAndItsTime) {
  SiteOptions site = kSite;
  site.title = "Statistics";
  PageScreen call = Screen1("\x1b[1;36;44mcalls", "Best Callers (Times)");
  call.written = LocalTime{2026, 12, 25, 4, 0, 0, 60};
  const PageScreen odd = Screen1("x", "a\"b");
  const std::string index = HtmlIndex(site, {{&call, "TLY_CALL.ANS.html"}, {&odd, "a\"b.html"}});
  EXPECT_NE(index.find("<title>Statistics</title>"), std::string::npos);
  EXPECT_NE(index.find("<h1>Statistics</h1>"), std::string::npos);
  const std::size_t link = index.find("<li><a href=\"TLY_CALL.ANS.html\">");
  // Only the five letters show anything, so the preview is cut to 5 columns and the row ends
  // straight after them instead of being padded to 80.
  const std::size_t preview = index.find(
      "<div class=\"preview\" aria-hidden=\"true\" style=\"--columns:5\"><pre "
      "class=\"screen\"><span class=\"f11 b1\">calls</span>\n</pre>");
  const std::size_t name = index.find("<span class=\"name\">Best Callers (Times)</span></a>");
  const std::size_t when =
      index.find("<span class=\"when\">Written <time datetime=\"2026-12-25T04");
  // A missing part would be npos, the largest value. The rising chain below, with its last link
  // checked against npos, thus proves that each part exists as well as its order.
  ASSERT_NE(link, std::string::npos);
  EXPECT_LT(link, preview);
  EXPECT_LT(preview, name);
  EXPECT_LT(name, when);
  EXPECT_NE(when, std::string::npos);
  EXPECT_NE(index.find("<a href=\"a&quot;b.html\">"), std::string::npos);
  EXPECT_NE(index.find("<span class=\"name\">a&quot;b</span>"), std::string::npos);
  EXPECT_EQ(index.find("<script"), std::string::npos);
}

}  // namespace
}  // namespace tly
