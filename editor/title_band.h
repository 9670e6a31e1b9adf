#pragma once
// The four-row title box at the top of the editor's screens.

#include <string_view>

#include "model/screen.h"

namespace tly {

inline constexpr std::string_view kTitleBandName =
    "TLYCFG  - TLY Configuration File Creator - Release 1.00";
inline constexpr std::string_view kTitleBandCredit =
    "Configuration editor for the statistic screens of your board";  // 60 columns

// Clears the screen and draws the title box with its shade ramps, the name and the credit line.
void TitleBand(Screen& screen);

}  // namespace tly
