#pragma once
// The choice field: the words of a choice text behind a prompt, one of them highlighted, moved
// with the cursor keys, Tab and Space, taken with Enter.

#include <cstdint>
#include <string_view>

#include "editor/field_end.h"
#include "editor/field_kit.h"

namespace tly {

inline constexpr std::string_view kYesNo = "Yes  No";

// `choice` is the number of the highlighted word, from 1; 0 or a number past the last word
// starts at 1. ESC ends the field too, leaving `choice` as it was. Keys that mean nothing here
// are ignored.
[[nodiscard]] FieldEnd ChoiceField(FieldKit& kit, int column, int row, std::string_view prompt,
                                   std::string_view choice_text, std::uint8_t& choice);

// A yes/no question on a configuration byte: "Yes" is offered when the byte is non-zero, and
// the byte becomes 1 for "Yes" and 0 for "No". The byte is left alone when the field ends on ESC.
[[nodiscard]] FieldEnd AskYesNo(FieldKit& kit, int column, int row, std::string_view prompt,
                                std::uint8_t& flag);

}  // namespace tly
