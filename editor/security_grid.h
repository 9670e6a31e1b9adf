#pragma once
// The grid of the fifteen security rows: level, description, time and download limit, moved
// through with Enter and Tab (row by row, wrapping around), Up and Down, left with F10.

#include "common/config_record.h"
#include "editor/field_kit.h"

namespace tly {

// Row i (1 to 15) stands on screen row 8 + i; the columns start at 18, 24, 50 and 55. Returns on
// F10; ESC ends the run through CancelCheck.
void SecurityGrid(FieldKit& kit, ConfigRecord& record);

}  // namespace tly
