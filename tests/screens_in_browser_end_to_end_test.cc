// The web page of the demo board's screens as a real browser draws it: every cell's background
// in its text-mode colour, foreground pixels in exactly the cells that show a character, and
// the page's text row by row as tlyview --text prints it. Headless Chromium takes the picture
// and reads the text; the test skips, saying why, where no Chromium is installed.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "common/config_record.h"
#include "common/statistic_screens.h"
#include "tests/headless_browser.h"
#include "tests/pc_palette.h"
#include "tests/process_runner.h"
#include "tests/temp_folder.h"
#include "viewer/transcript.h"

#ifdef TLY_HAVE_PNG
#include <png.h>
#endif

namespace tly {
namespace {

namespace fs = std::filesystem;
using testing::ProcessResult;
using testing::RunPiped;

// The cell size the page is drawn with: every cell a 14 x 30 pixel rectangle; above the screen
// of a one-screen page its heading and the line saying when its file was written, one row each.
constexpr int kCellWidth = 14;
constexpr int kCellHeight = 30;
constexpr int kRowsAbove = 2;

// The board's pause prompt, which a web page leaves out.
const std::string kPausePrompt = std::string(18, ' ') + "Press [ENTER] to continue.";

const char* const kScreens[] = {"TLY_AREA", "TLY_ULKB", "TLY_DLKB", "TLY_ULTM",
                                "TLY_DLTM", "TLY_CALL", "TLY_MSGS", "TLY_LAST",
                                "TLY_FILE", "TLY_SYST", "TLY_SECL"};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

std::string WithoutTrailingBlanks(std::string line) {
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
  testing::Rgb At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

#ifdef TLY_HAVE_PNG
bool ReadPng(const fs::path& path, Image& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&png, path.c_str()) == 0) return false;
  png.format = PNG_FORMAT_RGB;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.rgb.resize(PNG_IMAGE_SIZE(png));
  const bool ok = png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr) != 0;
  png_image_free(&png);
  return ok;
}
#endif

class BrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (chromium_.empty()) {
      GTEST_SKIP() << "Chromium is not installed (Debian: apt-get install chromium); the web "
                      "page was not checked in a browser";
    }
#ifndef TLY_HAVE_PNG
    GTEST_SKIP() << "built without libpng (Debian: libpng-dev); the browser's picture cannot be "
                    "read";
#endif
  }

  // Chromium on the page, asking for reduced motion unless `motion` (a blink caught half-way
  // would spoil the picture).
  ProcessResult Browser(const std::vector<std::string>& arguments, const std::string& page,
                        bool motion = false, int scale = 1) {
    return browser_.Run(arguments, page, motion, scale);
  }

  // What the expression gives in the page laid out in a window `width` CSS pixels wide.
  std::string Evaluate(const fs::path& page, const std::string& expression, int width = 1280,
                       bool motion = false) {
    std::string value = browser_.Evaluate(page, expression, width, motion);
    if (!browser_.Failure().empty()) ADD_FAILURE() << browser_.Failure();
    return value;
  }

  // The picture of the page in a window of the size (CSS pixels) at the scale (device pixels
  // to one CSS pixel).
  Image Picture(const fs::path& page, int width, int height, int scale) {
    const fs::path shot = temp_.path() / ("shot" + std::to_string(++folders_) + ".png");
    const ProcessResult shown = browser_.Screenshot(
        {"--window-size=" + std::to_string(width) + "," + std::to_string(height)}, page.string(),
        shot, false, scale);
    EXPECT_EQ(shown.exit_code, 0) << shown.err;
    Image image;
#ifdef TLY_HAVE_PNG
    EXPECT_TRUE(ReadPng(shot, image)) << shot;
#endif
    EXPECT_EQ(image.width, width * scale);
    return image;
  }

  // The demo board's screens, as `make demo` writes them; a top count other than 0 replaces
  // the configured one of every list.
  fs::path MakeScreens(int top_count = 0) {
    const fs::path board = temp_.path() / "board";
    const ProcessResult made =
        RunPiped({MKBOARD_BIN, board.string(), "--users", "60", "--seed", "7"}, {}, "");
    EXPECT_EQ(made.exit_code, 0) << made.err;
    if (top_count != 0) {
      std::fstream config(board / "TLY.CFG", std::ios::binary | std::ios::in | std::ios::out);
      config.seekp(static_cast<std::streamoff>(config_offset::kTopCount));
      for (int i = 0; i < kTopCountCount; ++i) config.put(static_cast<char>(top_count));
    }
    const ProcessResult run = RunPiped({TLY_BIN, "TLY.CFG"}, {}, board.string());
    EXPECT_EQ(run.exit_code, 0) << run.err;
    return board / "SCREENS";
  }

  // Draws the screen's page with fixed cells and checks the picture cell by cell and the
  // page's text row by row.
  void CheckInBrowser(const fs::path& screen) {
    const std::string name = screen.filename().string();
    const std::vector<CellRow> grid =
        TranscriptRows(ReadFile(screen), CodesForName(name), PauseLines::kLeftOut);
    ASSERT_GT(grid.size(), 10u);

    const fs::path page = temp_.path() / (name + ".html");
    const ProcessResult html = RunPiped(
        {TLYVIEW_BIN, "--html", "--cell", "14x30", "-o", page.string(), screen.string()}, {}, "");
    ASSERT_EQ(html.exit_code, 0) << html.err;

    // The picture: a window exactly as wide as the 80 columns, as high as heading and rows.
    const int height = static_cast<int>(grid.size() + kRowsAbove) * kCellHeight;
    const fs::path shot = temp_.path() / (name + ".png");
    const ProcessResult shown = browser_.Screenshot(
        {"--window-size=" + std::to_string(80 * kCellWidth) + "," + std::to_string(height)},
        page.string(), shot);
    ASSERT_EQ(shown.exit_code, 0) << shown.err;
    Image image;
#ifdef TLY_HAVE_PNG
    ASSERT_TRUE(ReadPng(shot, image)) << shot;
#endif
    ASSERT_EQ(image.width, 80 * kCellWidth);
    ASSERT_EQ(image.height, height);

    int wrong_background = 0, wrong_foreground = 0;
    for (std::size_t r = 0; r < grid.size(); ++r) {
      for (int c = 0; c < 80; ++c) {
        const Cell cell = grid[r][c];
        const testing::Rgb back = testing::kPcPalette[(cell.attr >> 4) & 7];
        const int fore = cell.attr & 15;
        const bool blank = cell.ch == ' ' || cell.ch == 0x00 || cell.ch == 0xff;
        const bool visible = !blank && testing::kPcPalette[fore] != back;
        const int x0 = c * kCellWidth;
        const int y0 = static_cast<int>(r + kRowsAbove) * kCellHeight;
        // The cell's bottom pixel row lies below every letter: it is the background alone.
        // Line, shade and block characters fill their cells to the edges.
        const bool to_the_edges = cell.ch >= 0xb0 && cell.ch <= 0xdf;
        bool background_right = true;
        for (int x = x0; x < x0 + kCellWidth && !to_the_edges; ++x) {
          background_right = background_right && image.At(x, y0 + kCellHeight - 1) == back;
        }
        // A foreground pixel stands clearly apart from the background; the outer pixel
        // columns are left out, where a neighbour's edge may shade.
        int foreground = 0;
        for (int y = y0; y < y0 + kCellHeight; ++y) {
          for (int x = x0 + 1; x < x0 + kCellWidth - 1; ++x) {
            const testing::Rgb p = image.At(x, y);
            const int apart = std::max({std::abs(p.red - back.red), std::abs(p.green - back.green),
                                        std::abs(p.blue - back.blue)});
            foreground += apart > 48;
          }
        }
        if (!background_right) {
          ++wrong_background;
          ADD_FAILURE() << "background of column " << c + 1 << ", row " << r + 1;
        }
        if ((foreground > 0) != visible) {
          ++wrong_foreground;
          ADD_FAILURE() << "column " << c + 1 << ", row " << r + 1 << " (character " << int{cell.ch}
                        << "): " << foreground << " foreground pixels";
        }
        if (wrong_background + wrong_foreground > 20) FAIL() << "too many cells differ";
      }
    }
    ::testing::Test::RecordProperty(name + "_cells", static_cast<int>(grid.size() * 80));

    // The text: the page's screen as the browser lays it out, against tlyview --text.
    std::vector<std::string> rows =
        Lines(Evaluate(page, "[...document.querySelectorAll('pre')].map(p=>p.innerText).join('')"));
    for (std::string& row : rows) row = WithoutTrailingBlanks(row);

    // The terminal's text ends with an empty line and the pause prompt; the page has neither.
    const ProcessResult text = RunPiped({TLYVIEW_BIN, "--text", screen.string()}, {}, "");
    ASSERT_EQ(text.exit_code, 0) << text.err;
    std::vector<std::string> expected = Lines(text.out);
    ASSERT_GE(expected.size(), 2u);
    EXPECT_EQ(expected.back(), kPausePrompt);
    EXPECT_EQ(expected[expected.size() - 2], "");
    expected.resize(expected.size() - 2);
    EXPECT_EQ(rows, expected);
  }

  const std::string chromium_ = testing::FindChromium();
  testing::TempFolder temp_;
  testing::HeadlessBrowser browser_{chromium_, temp_.path()};
  int folders_ = 0;  // the pictures taken
};

class ScreensInBrowserTest
    : public BrowserTest,
      public ::testing::WithParamInterface<std::tuple<const char*, const char*>> {};

TEST_P(ScreensInBrowserTest, EveryCellAndEveryRowAsTheViewerHasThem) {
  const auto [stem, extension] = GetParam();
  CheckInBrowser(MakeScreens() / (std::string(stem) + "." + extension));
}

INSTANTIATE_TEST_SUITE_P(DemoBoard, ScreensInBrowserTest,
                         ::testing::Combine(::testing::ValuesIn(kScreens),
                                            ::testing::Values("ANS", "AVT")),
                         [](const auto& test) {
                           return std::string(std::get<0>(test.param)) + "_" +
                                  std::get<1>(test.param);
                         });

TEST_F(BrowserTest, ListsLongerThanTheScreenShowEveryRowThatScrolledBy) {
  const fs::path screens = MakeScreens(50);
  for (const char* name : {"TLY_CALL.ANS", "TLY_ULKB.AVT"}) {
    SCOPED_TRACE(name);
    ASSERT_GT(TranscriptRows(ReadFile(screens / name), CodesForName(name)).size(), 25u);
    CheckInBrowser(screens / name);
  }
}

TEST_F(BrowserTest, TheScaledPageFitsAPhoneAndBlinksUnlessAskedNotTo) {
  const fs::path screens = MakeScreens();
  const fs::path page = temp_.path() / "all.html";
  std::vector<std::string> args = {TLYVIEW_BIN, "--html", "-o", page.string()};
  for (const char* stem : kScreens) {
    for (const char* extension : {".ANS", ".AVT"}) {
      args.push_back((screens / (std::string(stem) + extension)).string());
    }
  }
  const ProcessResult html = RunPiped(args, {}, "");
  ASSERT_EQ(html.exit_code, 0) << html.err;

  // A phone's width: no sideways scrolling, every screen's 80 columns inside the window.
  const std::string fits =
      "document.documentElement.scrollWidth<=innerWidth&&[...document.querySelectorAll('pre')]"
      ".every(p=>p.getBoundingClientRect().right<=innerWidth&&p.scrollWidth<=p.clientWidth)";
  for (const int width : {360, 1280}) EXPECT_EQ(Evaluate(page, fits, width), "true") << width;
  // The first entry of a list blinks, and stands still for a reader who asks for less motion.
  const std::string blink = "getComputedStyle(document.querySelector('.k')).animationName";
  EXPECT_EQ(Evaluate(page, blink), "none");  // the browser runs with reduced motion
  EXPECT_EQ(Evaluate(page, blink, 1280, true), "blink");
}

// What a list of expressions gives in the page, one line each.
std::string EachOnALine(std::initializer_list<const char*> expressions) {
  std::string joined = "[";
  for (const char* expression : expressions) {
    joined += std::string(joined.size() > 1 ? "," : "") + "String(" + expression + ")";
  }
  return joined + "].join('\\n')";
}

TEST_F(BrowserTest, LineAndBlockCharactersJoinAcrossRowsAtEverySize) {
  // White on blue: a box of double lines, and beside it a column of solid blocks, as high as
  // a whole screen, so that the rows fall on every fraction of a pixel.
  std::string bytes = "\x1b[1;37;44m";
  constexpr int kRows = 24;
  for (int row = 0; row < kRows; ++row) {
    const char* ends = row == 0 ? "\xc9\xbb" : row == kRows - 1 ? "\xc8\xbc" : "\xba\xba";
    const char middle = row == 0 || row == kRows - 1 ? '\xcd' : ' ';
    bytes += ends[0] + std::string(10, middle) + ends[1] + "  " + std::string(4, '\xdb') + "\r\n";
  }
  std::ofstream(temp_.path() / "JOIN.ANS", std::ios::binary) << bytes;
  const fs::path page = temp_.path() / "join.html";
  const ProcessResult html =
      RunPiped({TLYVIEW_BIN, "--html", "-o", page.string(), "JOIN.ANS"}, {}, temp_.path().string());
  ASSERT_EQ(html.exit_code, 0) << html.err;

  for (const int width : {360, 1280}) {
    // Where the cells are, in CSS pixels.
    std::istringstream where(
        Evaluate(page,
                 "(()=>{const r=document.querySelector('pre').getBoundingClientRect();"
                 "return [r.left,r.top,r.width/80,r.height/24].join(' ')})()",
                 width));
    double left = 0, top = 0, cell_width = 0, row_height = 0;
    where >> left >> top >> cell_width >> row_height;
    ASSERT_GT(cell_width, 3.0) << width;
    for (const int scale : {1, 2}) {
      SCOPED_TRACE("window " + std::to_string(width) + " px at scale " + std::to_string(scale) +
                   ", cells from " + std::to_string(left) + ", " + std::to_string(top) + " of " +
                   std::to_string(cell_width) + " x " + std::to_string(row_height));
      const Image image = Picture(page, width, 900, scale);
      if (image.rgb.empty()) return;
      const auto x_of = [&](double column) {
        return static_cast<int>((left + column * cell_width) * scale);
      };
      const auto y_of = [&](double row) {
        return static_cast<int>((top + row * row_height) * scale);
      };
      // White stands apart from the blue in red; a pixel the line only half covers still does.
      const auto lit = [&](int x, int y) { return image.At(x, y).red > 100; };

      // The blocks: every pixel inside the column of them is white, with no seam between rows.
      int unlit = 0;
      for (int y = y_of(0) + 1; y < y_of(kRows) - 1; ++y) {
        for (int x = x_of(14) + 1; x < x_of(18) - 1; ++x) unlit += image.At(x, y).red < 200;
      }
      EXPECT_EQ(unlit, 0) << "pixels of the blocks not white";
      // The box's left side: in every pixel row from the middle of its top to the middle of its
      // bottom, its cell holds the line.
      int gaps = 0;
      for (int y = y_of(0.5); y < y_of(kRows - 0.5); ++y) {
        bool any = false;
        for (int x = x_of(0); x < x_of(1); ++x) any = any || lit(x, y);
        gaps += !any;
      }
      EXPECT_EQ(gaps, 0) << "pixel rows where the side of the box is missing";
      // Its top, in every pixel column from the middle of its left corner to its right one.
      gaps = 0;
      for (int x = x_of(0.5); x < x_of(11.5); ++x) {
        bool any = false;
        for (int y = y_of(0); y < y_of(1); ++y) any = any || lit(x, y);
        gaps += !any;
      }
      EXPECT_EQ(gaps, 0) << "pixel columns where the top of the box is missing";
      // Inside the box nothing is drawn.
      int stray = 0;
      for (int y = y_of(1.5); y < y_of(kRows - 1.5); ++y) {
        for (int x = x_of(2); x < x_of(10); ++x) stray += lit(x, y);
      }
      EXPECT_EQ(stray, 0) << "lit pixels inside the box";
    }
  }
}

// The index and the page of one screen of the demo board's statistics, as a visitor reads
// them on a phone and on a desktop.
TEST_F(BrowserTest, TheIndexAndTheScreensPagesReadAsAWebSiteAtAnyWidth) {
  const fs::path screens = MakeScreens();
  const fs::path site = temp_.path() / "www";
  fs::create_directory(site);
  std::vector<std::string> args = {TLYVIEW_BIN, "--html", "--each", "-o",
                                   (site / "index.html").string()};
  for (const char* stem : kScreens)
    args.push_back((screens / (std::string(stem) + ".ANS")).string());
  const ProcessResult html = RunPiped(args, {}, "");
  ASSERT_EQ(html.exit_code, 0) << html.err;

  // The board's name as the configuration has it (a counted string at its start).
  const std::string config = ReadFile(screens.parent_path() / "TLY.CFG");
  ASSERT_FALSE(config.empty());
  const std::string board = config.substr(1, static_cast<unsigned char>(config[0]));
  // The screens' titles: the headers a new configuration gives them.
  const std::string titles =
      "Most Active Message Areas|Best Uploaders (KB)|Best Downloaders (KB)|"
      "Best Uploaders (Times)|Best Downloaders (Times)|Best Callers (Times)|Best Message Writers|"
      "Last Callers (Date/Time)|The File Report|The System Report|The Security Report";

  const std::string no_sideways =
      "document.documentElement.scrollWidth<=innerWidth&&[...document.querySelectorAll('a,h1,"
      "pre,time')].every(e=>{const r=e.getBoundingClientRect();return r.left>=0&&"
      "r.right<=innerWidth})";
  for (const int width : {360, 1280}) {
    SCOPED_TRACE("window " + std::to_string(width) + " px");
    const std::string index = Evaluate(
        site / "index.html",
        EachOnALine(
            {"document.title", "document.documentElement.lang", no_sideways.c_str(),
             "[...document.querySelectorAll('.name')].map(n=>n.textContent).join('|')",
             // The heading above the list; each preview inside its entry and above its title.
             "document.querySelector('h1').getBoundingClientRect().bottom<="
             "document.querySelector('li').getBoundingClientRect().top",
             "[...document.querySelectorAll('li')].every(l=>{const p=l.querySelector('pre')"
             ".getBoundingClientRect(),n=l.querySelector('.name').getBoundingClientRect(),"
             "b=l.getBoundingClientRect();return p.left>=b.left&&p.right<=b.right+0.5&&"
             "p.bottom<=n.top&&p.width>=150})",
             // Columns of entries side by side where there is room.
             "new Set([...document.querySelectorAll('li')].map(l=>Math.round(l."
             "getBoundingClientRect().left))).size",
             "document.querySelectorAll('time[datetime]').length",
             // What a web page has: a description, an icon of its own (an SVG the browser
             // reads, inline) and white paper in print with the screens in colour.
             "document.querySelector('meta[name=description]').content.startsWith(document."
             "title+': Most Active Message Areas, ')",
             "new DOMParser().parseFromString(decodeURIComponent(document.querySelector("
             "'link[rel=icon]').href.replace('data:image/svg+xml,','')),'image/svg+xml')."
             "documentElement.nodeName",
             "(()=>{const m=[...document.styleSheets[0].cssRules].find(r=>r.media&&r.media."
             "mediaText==='print');const s=n=>[...m.cssRules].find(r=>r.selectorText===n)."
             "style;return s('body').backgroundColor+' '+s('.screen').getPropertyValue("
             "'print-color-adjust')})()"}),
        width);
    const std::string columns = width == 360 ? "1" : "4";
    EXPECT_EQ(index, board + "\nen\ntrue\n" + titles + "\ntrue\ntrue\n" + columns +
                         "\n12\ntrue\nsvg\nrgb(255, 255, 255) exact");

    const std::string page = Evaluate(
        site / "TLY_CALL.ANS.html",
        EachOnALine({"document.title", no_sideways.c_str(),
                     "[...document.querySelectorAll('nav a')].map(a=>a.textContent+'>'+"
                     "a.getAttribute('href')).join('|')",
                     "document.querySelector('h1').textContent",
                     // Links, heading, when the screen was written and the screen, top to bottom.
                     "[...document.querySelectorAll('nav,h1,.when,pre,footer')].map(e=>e."
                     "getBoundingClientRect()).every((r,i,all)=>i==0||all[i-1].bottom<=r.top+0.5)",
                     "document.querySelector('.when').textContent.startsWith('Screen written ')",
                     "document.querySelector('footer').textContent.includes('Page made ')",
                     "document.body.innerText.includes('Press [')"}),
        width);
    EXPECT_EQ(page, "Best Callers (Times) \u00b7 " + board + "\ntrue\nAll screens of " + board +
                        ">index.html|Previous: Best Downloaders (Times)>TLY_DLTM.ANS.html|Next: "
                        "Best Message Writers>TLY_MSGS.ANS.html\nBest Callers (Times)\ntrue\n"
                        "true\ntrue\nfalse");
  }
}

}  // namespace
}  // namespace tly
