#pragma once
// The editor's title screen and the work frame that its screens stand in.

#include <string_view>

#include "editor/editor_session.h"

namespace tly {

inline constexpr std::string_view kTitleLine1 =
    "TLY Configuration File Creater - Release 1.00 - free to use, copy and share it";  // 78
inline constexpr std::string_view kTitleLine2 =
    "Choose the statistic screens your callers see, with their entries and headers.";  // 78
inline constexpr std::string_view kTitleLine3 =
    "One file per set of screens: run TLY with the name of the file it should use";  // 76
inline constexpr std::string_view kWorkFrameCredit =
    "Enter keeps the offered value - ESC leaves at once, nothing is written.";  // 71

// Shows the title lines until the stopwatch, started at the session's last clock reading,
// shows three seconds. Keys typed meanwhile stay for the first field.
void ShowTitleScreen(EditorSession& session);

// The title band, the frame growing from its centre, and the abort hint; saved as the work
// frame slot.
void DrawWorkFrame(EditorSession& session);

}  // namespace tly
