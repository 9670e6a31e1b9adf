#pragma once
// The visible characters of statistic screens as plain lines for scripts: no colours, one
// line per screen row, trailing blanks trimmed, trailing empty rows dropped.

#include <string>
#include <string_view>
#include <vector>

#include "console/screen.h"

namespace tly {

// The rows of the screen as code page 437 texts, trimmed, without the empty rows at the end.
std::vector<std::string> ScreenLines(const Screen& screen);

// Everything a caller would have seen of the file, in order, as code page 437 lines: the rows
// that scrolled off the top, each screen just before it was cleared, and the screen at the
// end. Pauses do not wait.
std::vector<std::string> TranscriptLines(std::string_view bytes);

}  // namespace tly
