#include "editor/field_kit.h"

#include <algorithm>

namespace tly {

int FieldKit::ReadKey() {
  terminal.Present(screen);
  const int k = terminal.ReadKey();
  return k == key::kNone ? key::kEsc : k;
}

// The screen is live during a tone, as it was on DOS: whatever has been drawn is shown first.
void FieldKit::Beep() {
  terminal.Present(screen);
  terminal.Tone(500, 50);
}

bool FieldKit::IsEndKey(int k) const {
  return k == key::kEnter ||
         std::find(state.EndKeys.begin(), state.EndKeys.end(), k) != state.EndKeys.end();
}

void FieldKit::UseListSettings(std::vector<int> end_keys) {
  state.PadChar = ' ';
  state.EndKeys = std::move(end_keys);
}

void FieldKit::UseUsualSettings() {
  state.PadChar = kDotPadChar;
  state.EndKeys = {key::kEnter};
}

int WritePrompt(Screen& screen, int column, int row, std::string_view prompt) {
  screen.Write(column, row, prompt, kPromptAttr);
  return column + static_cast<int>(prompt.size());
}

}  // namespace tly
