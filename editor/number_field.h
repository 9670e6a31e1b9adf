#pragma once
// The number fields: a text field that takes digits only, checked against a range when it ends.
// A text that is not a number or lies outside the range shows its message on the row below the
// field and the field is edited again; the value changes only with a valid number.

#include <cstdint>
#include <string>
#include <string_view>

#include "editor/field_end.h"
#include "editor/field_kit.h"

namespace tly {

// A maximum of 0 stands for the type's largest value; a minimum not below the maximum becomes
// 0. A value outside the range is set to the minimum before the field is shown. A value of 0
// shows as an empty field, and an emptied field keeps the value.
[[nodiscard]] FieldEnd ByteField(FieldKit& kit, int column, int row, int width,
                                 std::string_view prompt, std::uint8_t& value, std::uint8_t minimum,
                                 std::uint8_t maximum);
[[nodiscard]] FieldEnd WordField(FieldKit& kit, int column, int row, int width,
                                 std::string_view prompt, std::uint16_t& value,
                                 std::uint16_t minimum, std::uint16_t maximum);

inline constexpr std::string_view kInvalidNumberMessage =
    "Invalid number - press any key to resume";
std::string RangeMessage(unsigned minimum, unsigned maximum);

}  // namespace tly
