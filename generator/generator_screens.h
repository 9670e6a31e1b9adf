#pragma once
// The generator's fixed console screens: the banner frame with the help screen and the
// "Configuration File doesn't exist!" screen drawn on it, the three-second title screen and
// the status panel on which the run writes its progress lines.

#include <string_view>

#include "model/screen.h"

namespace tly {

// The texts of the two banner screens; without a terminal they are printed as plain lines.
inline constexpr std::string_view kHelpTitle = "RA<tm> Tallyboard - Help! - Release 1.00";
inline constexpr std::string_view kUsageLine = "\xFE Usage: TYL <Configuration File>";
inline constexpr std::string_view kErrorReportTitle =
    "RA<tm> Tallyboard - Error Report! - Release 1.00";
inline constexpr std::string_view kMissingConfigLine = "\xFE Configuration File doesn't exist!";

// Clears the screen and draws the frame of rows 1 to 4 with its shade ramps and credit line;
// the caller writes its title on row 2 and its lines below row 4.
void DrawBannerFrame(Screen& screen);
// The banner frame, the help title and the usage line; the cursor is left at (1, 8).
void DrawHelpScreen(Screen& screen);
// The banner frame, the error report title and the missing file line; cursor at (1, 8).
void DrawMissingConfigScreen(Screen& screen);

// Clears the screen and writes the title screen's three lines (the caller shows it, waits
// three seconds on the stopwatch and clears it).
void DrawTitleScreen(Screen& screen);

// The shaded background, the empty left panel with its shadow, and its copy on the right
// filled with the logo and the credit lines.
void DrawStatusPanel(Screen& screen);

}  // namespace tly
