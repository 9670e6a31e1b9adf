#include "editor/text_field.h"

#include "editor/line_editor.h"

namespace tly {

void TextField(FieldKit& kit, int column, int row, int width, std::string_view prompt,
               std::string& value) {
  const int field_column = WritePrompt(kit.screen, column, row, prompt);
  EditLine(kit, field_column, row, width, value, LineInput::kText);
}

void UpperTextField(FieldKit& kit, int column, int row, int width, std::string_view prompt,
                    std::string& value) {
  const int field_column = WritePrompt(kit.screen, column, row, prompt);
  EditLine(kit, field_column, row, width, value, LineInput::kUpperText);
}

}  // namespace tly
