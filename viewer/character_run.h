#pragma once
// How far a run of characters goes at the front of a screen's bytes: no byte from 0x20 up
// is a command, so such a run is shown as it is.

#include <cstddef>
#include <string_view>

namespace tly {

// The number of bytes from the front that are 0x20 or above.
std::size_t CharacterRun(std::string_view bytes);

}  // namespace tly
