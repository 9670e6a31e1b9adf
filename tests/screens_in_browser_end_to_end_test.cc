// The web page of the demo board's screens as a real browser draws it: every cell's background
// in its text-mode colour, foreground pixels in exactly the cells that show a character, and
// the page's text row by row as tlyview --text prints it. Headless Chromium takes the picture
// and reads the text; the test skips, saying why, where no Chromium is installed.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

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

// The cell size the page is drawn with: every cell a 14 x 30 pixel rectangle, the heading of
// a one-screen page one row above the screen.
constexpr int kCellWidth = 14;
constexpr int kCellHeight = 30;

// The 16 colours of the PC's text mode (VGA palette).
constexpr std::array<std::array<int, 3>, 16> kVga = {{{0, 0, 0},
                                                      {0, 0, 170},
                                                      {0, 170, 0},
                                                      {0, 170, 170},
                                                      {170, 0, 0},
                                                      {170, 0, 170},
                                                      {170, 85, 0},
                                                      {170, 170, 170},
                                                      {85, 85, 85},
                                                      {85, 85, 255},
                                                      {85, 255, 85},
                                                      {85, 255, 255},
                                                      {255, 85, 85},
                                                      {255, 85, 255},
                                                      {255, 255, 85},
                                                      {255, 255, 255}}};

const char* const kScreens[] = {"TLY_AREA", "TLY_ULKB", "TLY_DLKB", "TLY_ULTM",
                                "TLY_DLTM", "TLY_CALL", "TLY_MSGS", "TLY_LAST",
                                "TLY_FILE", "TLY_SYST", "TLY_SECL"};

std::string Chromium() {
  if (const char* named = std::getenv("TLY_CHROMIUM"); named != nullptr && *named != '\0') {
    return named;
  }
  for (const char* path : {"/usr/bin/chromium", "/usr/lib/chromium/chromium"}) {
    if (::access(path, X_OK) == 0) return path;
  }
  return "";
}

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

// Text of the browser's DOM serialisation back to characters.
std::string Unescaped(std::string text) {
  const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&nbsp;", "\u00a0"}, {"&amp;", "&"}};
  for (const auto& [entity, ch] : entities) {
    for (std::size_t at = text.find(entity); at != std::string::npos;
         at = text.find(entity, at + 1)) {
      text.replace(at, std::string_view(entity).size(), ch);
    }
  }
  return text;
}

struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
  std::array<int, 3> At(int x, int y) const {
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

class ScreensInBrowserTest : public ::testing::TestWithParam<std::tuple<const char*, const char*>> {
 protected:
  void SetUp() override {
    chromium_ = Chromium();
    if (chromium_.empty()) {
      GTEST_SKIP() << "Chromium is not installed (Debian: apt-get install chromium); the web "
                      "page was not checked in a browser";
    }
#ifndef TLY_HAVE_PNG
    GTEST_SKIP() << "built without libpng (Debian: libpng-dev); the browser's picture cannot be "
                    "read";
#endif
  }

  ProcessResult Browser(std::vector<std::string> arguments, const std::string& page) {
    std::vector<std::string> argv = {chromium_,
                                     "--headless",
                                     "--disable-gpu",
                                     "--disable-quic",
                                     "--no-first-run",
                                     "--disable-background-networking",
                                     "--disable-component-update",
                                     "--disable-sync",
                                     "--hide-scrollbars",
                                     "--force-device-scale-factor=1",
                                     "--force-prefers-reduced-motion",
                                     "--user-data-dir=" + NewFolder("profile")};
    if (::geteuid() == 0) argv.push_back("--no-sandbox");
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    argv.push_back("file://" + page);
    return RunPiped(argv, {}, temp_.path().string(), "", 120000);
  }

  std::string NewFolder(const std::string& name) {
    const fs::path folder = temp_.path() / (name + std::to_string(++folders_));
    fs::create_directory(folder);
    return folder.string();
  }

  // The demo board's screens, as `make demo` writes them.
  fs::path MakeScreens() {
    const fs::path board = temp_.path() / "board";
    const ProcessResult made =
        RunPiped({MKBOARD_BIN, board.string(), "--users", "60", "--seed", "7"}, {}, "");
    EXPECT_EQ(made.exit_code, 0) << made.err;
    const ProcessResult run = RunPiped({TLY_BIN, "TLY.CFG"}, {}, board.string());
    EXPECT_EQ(run.exit_code, 0) << run.err;
    return board / "SCREENS";
  }

  std::string chromium_;
  testing::TempFolder temp_;
  int folders_ = 0;
};

TEST_P(ScreensInBrowserTest, EveryCellAndEveryRowAsTheViewerHasThem) {
  const fs::path screens = MakeScreens();
  const auto [stem, extension] = GetParam();
  const std::string name = std::string(stem) + "." + extension;
  const fs::path screen = screens / name;
  const std::vector<CellRow> grid = TranscriptRows(ReadFile(screen));
  ASSERT_GT(grid.size(), 10u);

  const fs::path page = temp_.path() / (name + ".html");
  const ProcessResult html = RunPiped(
      {TLYVIEW_BIN, "--html", "--cell", "14x30", "-o", page.string(), screen.string()}, {}, "");
  ASSERT_EQ(html.exit_code, 0) << html.err;

  // The picture: a window exactly as wide as the 80 columns, as high as heading and rows.
  const int height = static_cast<int>(grid.size() + 1) * kCellHeight;
  const fs::path shot = temp_.path() / (name + ".png");
  const ProcessResult shown =
      Browser({"--window-size=" + std::to_string(80 * kCellWidth) + "," + std::to_string(height),
               "--screenshot=" + shot.string()},
              page.string());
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
      const std::array<int, 3> back = kVga[(cell.attr >> 4) & 7];
      const int fore = cell.attr & 15;
      const bool blank = cell.ch == ' ' || cell.ch == 0x00 || cell.ch == 0xff;
      const bool visible = !blank && kVga[fore] != back;
      const int x0 = c * kCellWidth;
      const int y0 = static_cast<int>(r + 1) * kCellHeight;
      // The cell's bottom pixel row lies below every glyph: it is the background alone.
      bool background_right = true;
      for (int x = x0; x < x0 + kCellWidth; ++x) {
        background_right = background_right && image.At(x, y0 + kCellHeight - 1) == back;
      }
      // A foreground pixel stands clearly apart from the background; the outer pixel
      // columns are left out, where a neighbour's edge may shade.
      int foreground = 0;
      for (int y = y0; y < y0 + kCellHeight; ++y) {
        for (int x = x0 + 1; x < x0 + kCellWidth - 1; ++x) {
          const std::array<int, 3> p = image.At(x, y);
          int apart = 0;
          for (int i = 0; i < 3; ++i) apart = std::max(apart, std::abs(p[i] - back[i]));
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
  const fs::path reading = temp_.path() / (name + ".text.html");
  std::string text_page = ReadFile(page);
  const std::size_t body_end = text_page.rfind("</body>");
  ASSERT_NE(body_end, std::string::npos);
  text_page.insert(body_end,
                   "<script>const t=[...document.querySelectorAll('pre')].map(p=>p.innerText)"
                   ".join('');document.body.textContent='';const o=document.createElement("
                   "'pre');o.id='dump';o.textContent=t;document.body.append(o);</script>");
  std::ofstream(reading, std::ios::binary) << text_page;
  const ProcessResult dumped = Browser({"--dump-dom"}, reading.string());
  ASSERT_EQ(dumped.exit_code, 0) << dumped.err;
  const std::size_t begin = dumped.out.find("<pre id=\"dump\">");
  const std::size_t end = dumped.out.find("</pre>", begin);
  ASSERT_NE(begin, std::string::npos) << dumped.out;
  std::vector<std::string> rows = Lines(Unescaped(dumped.out.substr(begin + 15, end - begin - 15)));
  for (std::string& row : rows) row = WithoutTrailingBlanks(row);

  const ProcessResult text = RunPiped({TLYVIEW_BIN, "--text", screen.string()}, {}, "");
  ASSERT_EQ(text.exit_code, 0) << text.err;
  EXPECT_EQ(rows, Lines(text.out));
}

INSTANTIATE_TEST_SUITE_P(DemoBoard, ScreensInBrowserTest,
                         ::testing::Combine(::testing::ValuesIn(kScreens),
                                            ::testing::Values("ANS", "AVT")),
                         [](const auto& test) {
                           return std::string(std::get<0>(test.param)) + "_" +
                                  std::get<1>(test.param);
                         });

}  // namespace
}  // namespace tly
