/*
 * Splits a choice text into words, draws them behind the prompt and reads keys until one ends the
 * field. The highlighted word is kept in a local number and stored only on an end key, so ESC has
 * nothing to undo. The yes/no question maps its byte to word 1 or 2 and back around the same loop.
 */
#include "editor/choice_field.h"

#include <vector>

namespace tly {
namespace {

// The text points into the choice text, which must outlive the words.
struct Word {
  int offset;  // within the choice text
  std::string_view text;
};

std::vector<Word> WordsOf(std::string_view choice_text) {
  std::vector<Word> words;
  std::size_t i = 0;
  while (i < choice_text.size()) {
    if (choice_text[i] == ' ') {
      ++i;
      continue;
    }
    std::size_t end = choice_text.find(' ', i);
    if (end == std::string_view::npos) end = choice_text.size();
    // "Yes  No" gives offsets 0 and 5, so the words keep their spacing on the screen.
    words.push_back({static_cast<int>(i), choice_text.substr(i, end - i)});
    i = end;
  }
  return words;
}

}  // namespace

FieldEnd ChoiceField(FieldKit& kit, int column, int row, std::string_view prompt,
                     std::string_view choice_text, std::uint8_t& choice) {
  const int field_column = WritePrompt(kit.screen, column, row, prompt);
  const std::vector<Word> words = WordsOf(choice_text);
  const int count = static_cast<int>(words.size());
  // With no words, words[current - 1] below would be out of range.
  if (count == 0) return {};
  int current = (choice == 0 || choice > count) ? 1 : choice;
  for (;;) {
    for (int i = 0; i < count; ++i) {
      kit.screen.Write(field_column + words[i].offset, row, words[i].text,
                       i + 1 == current ? kFieldAttr : kOtherChoiceAttr);
    }
    kit.screen.SetCursor(field_column + words[current - 1].offset, row);
    const int k = kit.ReadKey();
    if (k == key::kEsc) return FieldEnd::ByKey(k);
    if (kit.IsEndKey(k)) {
      choice = static_cast<std::uint8_t>(current);
      return FieldEnd::ByKey(k);
    }
    switch (k) {
      case key::kRight:
      case key::kDown:
      case key::kTab:
      case key::kSpace:
        current = current == count ? 1 : current + 1;
        break;
      case key::kLeft:
      case key::kUp:
      case key::kShiftTab:
        current = current == 1 ? count : current - 1;
        break;
      default:
        break;
    }
  }
}

FieldEnd AskYesNo(FieldKit& kit, int column, int row, std::string_view prompt, std::uint8_t& flag) {
  std::uint8_t choice = flag != 0 ? 1 : 2;
  const FieldEnd end = ChoiceField(kit, column, row, prompt, kYesNo, choice);
  // A byte of 2 starts on "Yes" and becomes 1 on Enter, so taking the offered answer can still
  // change the byte.
  if (!end.Escaped()) flag = choice == 1 ? 1 : 0;
  return end;
}

}  // namespace tly
