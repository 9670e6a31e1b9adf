#pragma once
// The list of the ten unwanted users: ten fields without prompt, moved through with Enter, Up
// and Down (wrapping around), left with F10.

#include <array>

#include "common/config_record.h"
#include "editor/field_end.h"
#include "editor/field_kit.h"

namespace tly {

// Entry i (1 to 10) stands at column 14, row 9 + i. Returns on F10 (kF10) or ESC (kEsc).
[[nodiscard]] Ending NameList(FieldKit& kit,
                              std::array<CountedString<35>, kUnwantedUserCount>& names);

}  // namespace tly
