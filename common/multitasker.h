#pragma once
// The multitasker check of the generator's start-up. The multitasker it looks for runs only
// under DOS, so here the check always reports it absent, and the status screen never carries
// its line.

#include <cstdint>

namespace tly {

struct MultitaskerInfo {
  std::uint8_t DesqviewPresent = 0;
  std::uint8_t DesqviewMajor = 0;
  std::uint8_t DesqviewMinor = 0;
};

MultitaskerInfo DetectDesqview();

}  // namespace tly
