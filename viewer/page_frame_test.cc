/*
 * Tests the frame's text functions directly and the assembled page through FramedPage. Most tests
 * run a table of inputs against exact strings, while the whole page is checked by looking for its
 * parts in order, so that the style can change without rewriting the test.
 */
#include "viewer/page_frame.h"

#include <gtest/gtest.h>

#include <string>

namespace tly {
namespace {

TEST(PageFrameTest, TimesInTheBoardsLocalTimeWithTheirOffset) {
  struct Case {
    LocalTime time;
    const char* element;
  };
  // The offsets cover whole hours, zero, and a negative one with minutes, where -330 has to come
  // out as 5 hours 30 with a single minus. The single-digit day is padded only in the attribute.
  const Case cases[] = {
      {{2026, 12, 25, 23, 5, 9, 60},
       "<time datetime=\"2026-12-25T23:05:09+01:00\">25 December 2026, 23:05 (UTC+1)</time>"},
      {{1999, 1, 2, 0, 0, 0, 0},
       "<time datetime=\"1999-01-02T00:00:00+00:00\">2 January 1999, 00:00 (UTC)</time>"},
      {{2027, 7, 31, 8, 30, 59, -330},
       "<time datetime=\"2027-07-31T08:30:59-05:30\">31 July 2027, 08:30 (UTC-5:30)</time>"},
  };
  for (const Case& c : cases) EXPECT_EQ(TimeElement(c.time), c.element);
}

TEST(PageFrameTest, TheSiteIsNamedByTheTitleAndTheBoard) {
  EXPECT_EQ(SiteName("Statistics", "Cave BBS"), "Statistics \u00b7 Cave BBS");
  // The board's name is already in the title, so nothing is added.
  EXPECT_EQ(SiteName("Cave BBS statistics", "Cave BBS"), "Cave BBS statistics");
  EXPECT_EQ(SiteName("Statistics", ""), "Statistics");
  EXPECT_EQ(SiteName("", "Cave BBS"), "Cave BBS");
  EXPECT_EQ(SiteName("", ""), "BBS screens");
}

TEST(PageFrameTest, AWholePageThatFetchesNothing) {
  PageFrame frame;
  frame.title = "Best Callers & more";
  frame.heading = "Best <Callers>";
  frame.description = "The \"best\" callers";
  // Starts in lower case so that the icon's C below shows the change to upper case.
  frame.board_name = "cave BBS";
  frame.links = {{"All screens", "index.html", "index"}, {"Next: A", "a b.html", "next"}};
  frame.under_heading = "Screen written <time>x</time>";
  frame.style = ".mine{color:red}\n";
  frame.made = {2026, 12, 25, 23, 5, 9, 0};
  const std::string page = FramedPage(frame, "<p>BODY</p>\n");

  const char* const in_order[] = {
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n",
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">",
      "<title>Best Callers &amp; more</title>",
      "<meta name=\"description\" content=\"The &quot;best&quot; callers\">",
      "<link rel=\"icon\" href=\"data:image/svg+xml,",
      "%3EC%3C/text%3E",  // the board's initial, upper-cased
      "<style>",
      "@media print{",
      "body{background:#fff;color:#000}",
      "print-color-adjust:exact",
      ".mine{color:red}\n</style>",
      "<header>",
      "<nav><a href=\"index.html\" rel=\"index\">All screens</a>"
      "<a href=\"a b.html\" rel=\"next\">Next: A</a></nav>",
      "<h1>Best &lt;Callers&gt;</h1>",
      "<p class=\"when\">Screen written <time>x</time></p>",
      "</header>\n<main>\n<p>BODY</p>\n</main>",
      "<footer>\n<p>Page made <time datetime=\"2026-12-25T23:05:09+00:00\">",
      "</html>\n"};
  std::size_t at = 0;
  for (const char* part : in_order) {
    const std::size_t found = page.find(part, at);
    ASSERT_NE(found, std::string::npos) << part;
    // The next search starts at this match, so a part that stands earlier in the page than the one
    // before it is not found.
    at = found;
  }
  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_EQ(page.find("src="), std::string::npos);
  EXPECT_EQ(page.find("url("), std::string::npos);
  // The icon's address stays inside its attribute: nothing in it ends the attribute or a tag.
  const std::size_t icon = page.find("data:image/svg+xml,");
  // The address runs up to the double quote that closes the attribute.
  const std::string href = page.substr(icon, page.find('"', icon) - icon);
  EXPECT_EQ(href.find_first_of("<>#&"), std::string::npos) << href;
}

TEST(PageFrameTest, MadeWhenTheEnvironmentSaysOrNow) {
  struct Case {
    const char* epoch;  // nullptr: not set
    std::int64_t made;
  };
  // "0" is a real time and differs from unset or empty, which give now; "12x" drops its 12 as
  // well, and "-5" fails at its sign.
  const Case cases[] = {{nullptr, 1000}, {"1798240000", 1798240000},
                        {"0", 0},        {"", 1000},
                        {"12x", 1000},   {"-5", 1000}};
  for (const Case& c : cases) {
    const std::optional<std::string> epoch =
        c.epoch == nullptr ? std::nullopt : std::optional<std::string>(c.epoch);
    EXPECT_EQ(MadeSeconds(epoch, 1000), c.made) << (c.epoch ? c.epoch : "unset");
  }
}

TEST(PageFrameTest, TextIsEscapedAndBrokenUtf8Replaced) {
  EXPECT_EQ(HtmlEscaped("a&b<c>\"d\""), "a&amp;b&lt;c&gt;&quot;d&quot;");
  // The é passes through whole; 0xFF can start no sequence, and 0xC3 wants a second byte that the
  // text does not have, so each becomes one replacement character.
  EXPECT_EQ(HtmlEscaped("\u00e9\xff\xc3"), "\u00e9\ufffd\ufffd");
}

}  // namespace
}  // namespace tly
