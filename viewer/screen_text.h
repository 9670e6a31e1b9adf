#pragma once
// The visible characters of BBS screens as plain lines for scripts: no colours, one line per
// row a caller saw, trailing blanks trimmed.

#include <string>
#include <string_view>
#include <vector>

#include "viewer/transcript.h"

namespace tly {

// The characters of the row as code page 437, without its trailing blanks.
std::string TrimmedText(const CellRow& row);

// The rows of TranscriptRows as trimmed code page 437 lines.
std::vector<std::string> TranscriptLines(std::string_view bytes, Codes codes = Codes::kAnsi);

}  // namespace tly
