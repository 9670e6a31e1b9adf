/*
 * Paints the generator's fixed screens into a Screen, cell by cell; showing them and waiting is
 * left to the caller. The two message screens share one banner frame and add a title and a line to
 * it, while the status panel is drawn once on the left, copied to the right and then filled in.
 * Later writes cover earlier ones, so the order of the calls is part of the picture. Columns and
 * rows count from 1.
 */
#include "generator/generator_screens.h"

#include <array>
#include <string>

#include "ui/title_box.h"

namespace tly {
namespace {

// Text mode colour numbers: 8 to 15 are the bright forms of 0 to 7, so light red is 4 + 8 = 12.
constexpr std::uint8_t kBlack = 0;
constexpr std::uint8_t kGreen = 2;
constexpr std::uint8_t kCyan = 3;
constexpr std::uint8_t kRed = 4;
constexpr std::uint8_t kLightGreen = 10;
constexpr std::uint8_t kLightCyan = 11;
constexpr std::uint8_t kLightRed = 12;
constexpr std::uint8_t kYellow = 14;

// 59 characters at (11, 3).
constexpr std::string_view kBannerCredit =
    "Statistic screens for your board, written between two calls";

// Row 1 of the title screen: the release line, then a notice that ends at column 78.
constexpr std::string_view kTitleRelease = "RemoteAccess<tm> Tallyboard - Release 1.00";
// The leading blank parts it from the release line, which it follows directly: 42 + 36 characters
// end at column 78.
constexpr std::string_view kTitleNotice = " Free software - see the README file";
// 78 and 76 characters at (1, 2) and (1, 3).
constexpr std::string_view kTitleCredit2 =
    "Counts and ranks your callers, uploads, downloads, messages and message areas.";
constexpr std::string_view kTitleCredit3 =
    "Writes eleven framed screens in plain text, ANSI and AVATAR for your callers";

// The logo at column 53, rows 4 to 7: "#" full block, "^" upper half, "_" lower half.
constexpr std::array<std::string_view, 4> kLogo = {
    "^^#^^ #     #   #",
    "  #   #     ^_ _^",
    "  #   #       #  ",
    "  ^   ^^^^^   ^  ",
};

// Every pattern character yields exactly one code page 437 byte, so a row keeps its 17 columns, 53
// to 69, and the pattern can be read as a picture in the source.
std::string LogoRow(std::string_view pattern) {
  std::string row;
  for (char c : pattern) {
    switch (c) {
      case '#':
        row += '\xDB';
        break;
      case '^':
        row += '\xDF';
        break;
      case '_':
        row += '\xDC';
        break;
      default:
        row += ' ';
    }
  }
  return row;
}

struct PanelLine {
  int column, row;
  std::uint8_t colour;
  std::string_view text;
};

// The right panel's credit lines.
constexpr std::array<PanelLine, 6> kPanelCredits = {{
    {47, 12, kLightGreen, "Statistics for your callers"},
    {49, 13, kLightGreen, "Uploads, downloads, calls,"},
    {49, 14, kLightGreen, "messages and message areas"},
    {49, 15, kRed, "in ASCII, ANSI and AVATAR"},
    {46, 19, kRed, "Free software - see the README"},
    {52, 20, kRed, "Run it between two calls"},
}};

}  // namespace

// The box comes first because drawing it clears the screen. The credit runs from column 11 to 69
// and so stays between the shade ramps.
void DrawBannerFrame(Screen& screen) {
  DrawTitleBox(screen);
  screen.Write(11, 3, kBannerCredit, Attr(kLightRed, kBlack));
}

void DrawHelpScreen(Screen& screen) {
  DrawBannerFrame(screen);
  screen.Write(16, 2, kHelpTitle, Attr(kLightRed, kBlack));
  screen.Write(3, 6, kUsageLine, Attr(kLightCyan, kBlack));
  screen.SetCursor(1, 8);
}

void DrawMissingConfigScreen(Screen& screen) {
  DrawBannerFrame(screen);
  screen.Write(12, 2, kErrorReportTitle, Attr(kLightRed, kBlack));
  screen.Write(4, 6, kMissingConfigLine, Attr(kLightRed, kBlack));
  screen.SetCursor(1, 8);
}

void DrawTitleScreen(Screen& screen) {
  screen.Clear();
  const std::uint8_t red = Attr(kRed, kBlack);
  screen.Write(1, 1, kTitleRelease, red);
  // Starts at column 1 + 42 = 43, so a longer release line pushes the notice to the right.
  screen.Write(1 + static_cast<int>(kTitleRelease.size()), 1, kTitleNotice, red);
  screen.Write(1, 2, kTitleCredit2, red);
  screen.Write(1, 3, kTitleCredit3, red);
}

void DrawStatusPanel(Screen& screen) {
  // Row 25 is left out and keeps what it held, as nothing here clears the screen.
  screen.Fill({1, 1, 80, 24}, 0xB1, Attr(kCyan, kBlack));

  const std::uint8_t frame = Attr(kYellow, kBlack);
  screen.Fill({2, 2, 35, 2}, 0xDB, frame);
  screen.Fill({2, 21, 35, 21}, 0xDB, frame);
  screen.Fill({2, 3, 2, 20}, 0xDD, frame);
  screen.Fill({35, 3, 35, 20}, 0xDE, frame);
  screen.Fill({3, 3, 34, 20}, ' ', Attr(kLightCyan, kBlack));

  const std::uint8_t shadow = Attr(kGreen, kBlack);
  // Starting at row 3 and column 3 leaves background at (36, 2) and (2, 22), which makes the
  // shadow look offset.
  screen.Fill({36, 3, 37, 22}, 0xB0, shadow);
  screen.Fill({3, 22, 35, 22}, 0xB0, shadow);

  // Has to follow the shadow and precede the logo: the left panel must be complete but still
  // empty. Everything moves 42 columns, so the right side goes from 35 to 77 and the shadow's edge
  // from 37 to 79.
  screen.Copy({2, 2, 37, 22}, 44, 2);

  for (int i = 0; i < static_cast<int>(kLogo.size()); ++i) {
    screen.Write(53, 4 + i, LogoRow(kLogo[i]), Attr(kLightGreen, kBlack));
  }
  screen.Write(48, 8, "RA<tm> Tallyboard", Attr(kYellow, kBlack));
  screen.Write(54, 10, "Release 1.00", Attr(kRed, kBlack));
  for (const PanelLine& line : kPanelCredits) {
    screen.Write(line.column, line.row, line.text, Attr(line.colour, kBlack));
  }
}

}  // namespace tly
