#pragma once
// The text fields: a prompt and a counted string edited behind it.

#include <string>
#include <string_view>

#include "common/counted_string.h"
#include "editor/field_end.h"
#include "editor/field_kit.h"

namespace tly {

// Writes the prompt at (column, row) and edits the text right behind it (at the column itself
// when the prompt is empty). The value changes only when the field ends on a keeping key.
[[nodiscard]] FieldEnd TextField(FieldKit& kit, int column, int row, int width,
                                 std::string_view prompt, std::string& value);
// The same with the text turned to upper case before editing and every letter typed stored in
// upper case.
[[nodiscard]] FieldEnd UpperTextField(FieldKit& kit, int column, int row, int width,
                                      std::string_view prompt, std::string& value);

// The same on a counted string: the edited text is stored cut to its capacity.
using TextFieldKind = FieldEnd (*)(FieldKit&, int, int, int, std::string_view, std::string&);
template <std::size_t N>
[[nodiscard]] FieldEnd EditCountedString(TextFieldKind field, FieldKit& kit, int column, int row,
                                         int width, std::string_view prompt,
                                         CountedString<N>& value) {
  std::string text = value.Str();
  const FieldEnd end = field(kit, column, row, width, prompt, text);
  value.Assign(text);
  return end;
}
template <std::size_t N>
[[nodiscard]] FieldEnd TextField(FieldKit& kit, int column, int row, int width,
                                 std::string_view prompt, CountedString<N>& value) {
  return EditCountedString(TextField, kit, column, row, width, prompt, value);
}
template <std::size_t N>
[[nodiscard]] FieldEnd UpperTextField(FieldKit& kit, int column, int row, int width,
                                      std::string_view prompt, CountedString<N>& value) {
  return EditCountedString(UpperTextField, kit, column, row, width, prompt, value);
}

}  // namespace tly
