#pragma once
// The grid of the fifteen security rows: level, description, time and download limit, moved
// through with Enter and Tab (row by row, wrapping around), Up and Down, left with F10.

#include <array>

#include "common/config_record.h"
#include "editor/field_end.h"
#include "editor/field_kit.h"

namespace tly {

// Where the cells of one grid column stand on the screen.
struct SecurityColumn {
  int screen_column;
  int width;
};
// Level, description, time and download limit.
inline constexpr std::array<SecurityColumn, 4> kSecurityColumns = {{
    {18, 5},
    {24, 25},
    {50, 3},
    {55, 4},
}};
// Grid row i (1 to 15) stands on screen row 8 + i.
constexpr int SecurityScreenRow(int row) { return 8 + row; }

// Returns on F10 (kF10) or ESC (kEsc).
[[nodiscard]] Ending SecurityGrid(FieldKit& kit, ConfigRecord& record);

}  // namespace tly
