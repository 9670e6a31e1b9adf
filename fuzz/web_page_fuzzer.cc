// The web page of fuzzed screen bytes: whatever a screen file holds, and whatever its title,
// the page holds only the page's own markup. Every '<' opens or closes one of the elements the
// page is made of, and the screen's elements are balanced, so no text from a file can add a
// script, a link or anything else to the page.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "viewer/html_page.h"
#include "viewer/page_screen.h"

namespace {

constexpr std::array<std::string_view, 24> kElements = {
    "!DOCTYPE html>", "html", "head>", "meta ", "title>",  "link ", "style>", "body>",
    "header>",        "nav>", "a ",    "h1>",   "h2 ",     "p ",    "p>",     "main>",
    "section ",       "pre ", "span ", "time ", "footer>", "ul ",   "li>",    "div "};

bool OwnMarkup(const std::string& page) {
  std::size_t opened = 0, closed = 0;
  for (std::size_t at = page.find('<'); at != std::string::npos; at = page.find('<', at + 1)) {
    std::string_view tag = std::string_view(page).substr(at + 1);
    const bool closing = !tag.empty() && tag[0] == '/';
    if (closing) tag.remove_prefix(1);
    bool known = false;
    for (std::string_view element : kElements) {
      // A closing tag names the element and ends at once.
      const std::string_view name = element.substr(0, element.find_first_of(" >"));
      known = known || (closing ? tag.substr(0, name.size() + 1) == std::string(name) + ">"
                                : tag.substr(0, element.size()) == element);
    }
    if (!known) return false;
    if (tag.substr(0, 5) == "span ") ++opened;
    if (closing && tag.substr(0, 5) == "span>") ++closed;
  }
  return opened == closed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  // An odd first byte gives the screen a title of its own: its first 40 bytes, as they are.
  const std::string_view title = (data[0] & 1) != 0 ? bytes.substr(0, 40) : std::string_view();
  const tly::PageScreen screen = tly::ScreenForPage(bytes.substr(0, 12), bytes, title);
  tly::SiteOptions site;
  site.title = std::string(bytes.substr(0, data[0] % 32));
  site.board_name = screen.board_name;
  site.made = {2026, 12, 25, 23, 5, 9, 60};
  site.cell = (data[0] & 2) != 0 ? tly::CellSize{14, 30} : tly::CellSize{};
  const std::vector<tly::PageLink> links = {{std::string(title), "a\"<b>.html", "prev"}};
  if (!OwnMarkup(tly::HtmlPage(site, {screen}, links))) std::abort();
  if (!OwnMarkup(tly::HtmlPage(site, {screen, screen}))) std::abort();
  if (!OwnMarkup(tly::HtmlIndex(site, {{&screen, std::string(bytes.substr(0, 20))}}))) {
    std::abort();
  }
  return 0;
}
