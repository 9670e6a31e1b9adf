#pragma once
// Bytes from standard input as they are, for a file piped in (`cat x.ans | tlyview --html`).

#include <cstdint>
#include <span>

#include "console/files.h"

namespace tly {

// Reads up to buffer.size() bytes; 0 bytes at the end of the input.
ReadResult ReadStandardInput(std::span<std::uint8_t> buffer);

// Whether standard input is a terminal (someone typing, not a pipe or a file).
bool StandardInputIsTerminal();

}  // namespace tly
