#pragma once
// The 16 colours of the PC's text mode (the VGA palette) by PC colour number: what the tests
// compare a terminal's or a browser's colours with.

#include <array>

namespace tly::testing {

struct Rgb {
  int red, green, blue;
  bool operator==(const Rgb&) const = default;
};

inline constexpr std::array<Rgb, 16> kPcPalette = {{{0, 0, 0},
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

}  // namespace tly::testing
