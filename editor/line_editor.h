#pragma once
// Line editing inside a field: the text shown behind its prompt, padded to the field's width,
// and edited with the cursor keys, Home, End, Backspace, Delete, Insert (overwrite at the start)
// and Alt-D (empty the field).

#include <string>

#include "editor/field_end.h"
#include "editor/field_kit.h"

namespace tly {

enum class LineInput {
  kText,       // characters 32 to 126
  kUpperText,  // the same, letters stored in upper case
  // A directory: upper case as a DOS text, except a text that begins with "/", a Linux path,
  // whose case names a different folder and so stays as typed.
  kDirectory,
  kDigits,  // 0 to 9
};

// Shows the text (cut to the width) in the field's colours, padded with the kit's pad character.
void DrawField(FieldKit& kit, int column, int row, int width, std::string_view text);

// Edits the text at (column, row). Enter or a key of the kit's EndKeys ends the field and keeps
// the edited text; ESC ends it and leaves `text` as it was. Either way the field is shown with
// the text it ends with.
[[nodiscard]] FieldEnd EditLine(FieldKit& kit, int column, int row, int width, std::string& text,
                                LineInput input);

}  // namespace tly
