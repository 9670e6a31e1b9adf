/*
 * Writes a prompt and runs the line editor in the column that WritePrompt returns. The two
 * functions differ only in the kind of input they pass on, which decides whether letters are
 * turned to upper case.
 */
#include "editor/text_field.h"

#include "editor/line_editor.h"

namespace tly {

FieldEnd TextField(FieldKit& kit, int column, int row, int width, std::string_view prompt,
                   std::string& value) {
  const int field_column = WritePrompt(kit.screen, column, row, prompt);
  return EditLine(kit, field_column, row, width, value, LineInput::kText);
}

FieldEnd UpperTextField(FieldKit& kit, int column, int row, int width, std::string_view prompt,
                        std::string& value) {
  const int field_column = WritePrompt(kit.screen, column, row, prompt);
  return EditLine(kit, field_column, row, width, value, LineInput::kUpperText);
}

}  // namespace tly
