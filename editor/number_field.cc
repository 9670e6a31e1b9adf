/*
 * Turns a line of digits into a number checked against a range. ByteField and WordField widen
 * their value to unsigned and hand it to NumberField with their type's maximum. NumberField
 * adjusts the range, then repeats EditLine and ShowMessage until the text is valid, empty or
 * escaped; the text lives outside that loop, so a refused number can be corrected.
 */
#include "editor/number_field.h"

#include <array>

#include "editor/line_editor.h"

namespace tly {
namespace {

std::string ShownNumber(unsigned value) { return value == 0 ? "" : std::to_string(value); }

// Shows the message centred in a line of 80 columns beside the field's row, waits for a key and
// puts the row back. Returns the key.
int ShowMessage(FieldKit& kit, int field_row, std::string_view message) {
  // The last row has none below it, so there the message takes the row above.
  const int row = field_row == kScreenRows ? field_row - 1 : field_row + 1;
  std::array<Cell, kScreenColumns> saved;
  for (int column = 1; column <= kScreenColumns; ++column) {
    saved[column - 1] = kit.screen.At(column, row);
  }
  std::string line(kScreenColumns, ' ');
  if (message.size() <= line.size()) {
    // A message of 40 characters starts at index 20, which is column 21.
    line.replace((line.size() - message.size()) / 2, message.size(), message);
  }
  kit.screen.Write(1, row, line, kMessageAttr);
  kit.Beep();  // the message is on the terminal while the beep sounds
  const int k = kit.ReadKey();
  for (int column = 1; column <= kScreenColumns; ++column) {
    kit.screen.Put(column, row, saved[column - 1]);
  }
  return k;
}

FieldEnd NumberField(FieldKit& kit, int column, int row, int width, std::string_view prompt,
                     unsigned& value, unsigned minimum, unsigned maximum, unsigned type_maximum) {
  // The maximum is settled first because the minimum is compared with it: a byte's 1 to 0 becomes
  // 1 to 255, while 50 to 10 becomes 0 to 10.
  if (maximum == 0) maximum = type_maximum;
  if (minimum >= maximum) minimum = 0;
  if (value < minimum || value > maximum) value = minimum;
  const int field_column = WritePrompt(kit.screen, column, row, prompt);
  std::string text = ShownNumber(value);
  for (;;) {
    const FieldEnd end = EditLine(kit, field_column, row, width, text, LineInput::kDigits);
    if (end.Escaped() || text.empty()) return end;
    // The field takes digits only; a text too long for any number still counts as invalid.
    std::string_view message;
    // Owns the characters that message views, so it must outlive the block that fills it.
    std::string range;
    unsigned long long number = 0;
    // 18 digits fit in 64 bits, so stoull cannot overflow; the empty text has already returned
    // above.
    if (text.size() > 18) {
      message = kInvalidNumberMessage;
    } else {
      number = std::stoull(text);
      if (number < minimum || number > maximum) {
        range = RangeMessage(minimum, maximum);
        message = range;
      }
    }
    if (message.empty()) {
      value = static_cast<unsigned>(number);
      return end;
    }
    // ESC at the message does not end the field: it drops the typed digits and editing goes on
    // with the old value.
    if (ShowMessage(kit, row, message) == key::kEsc) text = ShownNumber(value);
  }
}

}  // namespace

std::string RangeMessage(unsigned minimum, unsigned maximum) {
  return "Error value must be in the range " + std::to_string(minimum) + " to " +
         std::to_string(maximum) + " - press any key to resume";
}

FieldEnd ByteField(FieldKit& kit, int column, int row, int width, std::string_view prompt,
                   std::uint8_t& value, std::uint8_t minimum, std::uint8_t maximum) {
  unsigned v = value;
  const FieldEnd end = NumberField(kit, column, row, width, prompt, v, minimum, maximum, 255);
  // Stored after an ESC as well, since NumberField may have moved an out-of-range value to the
  // minimum.
  value = static_cast<std::uint8_t>(v);
  return end;
}

FieldEnd WordField(FieldKit& kit, int column, int row, int width, std::string_view prompt,
                   std::uint16_t& value, std::uint16_t minimum, std::uint16_t maximum) {
  unsigned v = value;
  const FieldEnd end = NumberField(kit, column, row, width, prompt, v, minimum, maximum, 65535);
  value = static_cast<std::uint16_t>(v);
  return end;
}

}  // namespace tly
