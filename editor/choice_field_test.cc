/*
 * Feeds scripted keys to the choice field and checks what was drawn, which key ended it and what
 * was stored. The first test compares the screens seen at successive keys; the other two are
 * tables that run each row on its own terminal, screen and kit.
 */
#include "editor/choice_field.h"

#include <gtest/gtest.h>

#include "editor/editor_test_fixture.h"
#include "testing/scripted_terminal.h"

namespace tly {
namespace {

class ChoiceFieldTest : public FieldKitTest {};

TEST_F(ChoiceFieldTest, WordsStandBehindThePromptWithTheChoiceHighlighted) {
  terminal_.AddKeys({key::kRight, key::kEnter});
  std::uint8_t choice = 1;
  const FieldEnd end =
      ChoiceField(kit_, 3, 16, "Do you want TLY to create ASC files ?      : ", kYesNo, choice);
  // The prompt has 45 characters: "Yes" at column 48, "No" five columns later.
  const Screen& first = AtKey(0);
  // The screen at the first key still shows the starting choice; the effect of Right is visible
  // only at the second.
  ExpectText(first, 3, 16, "Do you want TLY to create ASC files ?      : ", Attr(15, 0));
  ExpectText(first, 48, 16, "Yes", Attr(0, 7));
  ExpectText(first, 53, 16, "No", Attr(7, 0));
  const Screen& second = AtKey(1);
  EXPECT_EQ(second.At(48, 16).attr, Attr(7, 0));
  // Column 54 is the "o" of "No", so this also checks that the highlight covers more than the
  // first letter.
  EXPECT_EQ(second.At(54, 16).attr, Attr(0, 7));
  EXPECT_EQ(choice, 2);
  EXPECT_EQ(end.key, key::kEnter);
}

TEST_F(ChoiceFieldTest, MovementKeysWrapAround) {
  using namespace key;
  // With two words a step either way lands on the other word, so the start tells a plain move from
  // a wrap: Right from 1 moves on to 2, while Right from 2 wraps to 1.
  struct Case {
    const char* name;
    std::uint8_t start;
    std::vector<int> keys;
    std::uint8_t result;
  } cases[] = {
      {"enter takes the start", 1, {kEnter}, 1},
      {"right moves on", 1, {kRight, kEnter}, 2},
      {"down moves on", 1, {kDown, kEnter}, 2},
      {"tab moves on", 1, {kTab, kEnter}, 2},
      {"space moves on", 1, {kSpace, kEnter}, 2},
      {"from the last back to the first", 2, {kRight, kEnter}, 1},
      {"left moves back, from the first to the last", 1, {kLeft, kEnter}, 2},
      {"up moves back", 2, {kUp, kEnter}, 1},
      {"shift-tab moves back", 2, {kShiftTab, kEnter}, 1},
      {"other keys are ignored", 1, {'n', kF10, kHome, kEnter}, 1},
      {"zero starts at the first", 0, {kEnter}, 1},
      {"past the last starts at the first", 3, {kEnter}, 1},
  };
  for (const Case& c : cases) {
    // A new terminal for each case keeps leftover keys and tones out of the next one.
    ScriptedTerminal terminal;
    Screen screen;
    FieldKit kit(screen, terminal);
    for (int k : c.keys) terminal.AddKeys({k});
    std::uint8_t choice = c.start;
    EXPECT_EQ(ChoiceField(kit, 3, 12, "Q : ", kYesNo, choice).key, c.keys.back()) << c.name;
    EXPECT_EQ(choice, c.result) << c.name;
    EXPECT_TRUE(terminal.Tones().empty()) << c.name;
  }
}

TEST_F(ChoiceFieldTest, YesNoOnAConfigurationByte) {
  // Any non-zero byte offers "Yes", and the stored result is 0 or 1. In the last row Right has
  // already moved to "No" when ESC comes, and the byte must still be 1.
  struct Case {
    std::uint8_t flag;
    std::vector<int> keys;
    std::uint8_t result;
  } cases[] = {
      {1, {key::kEnter}, 1},
      {2, {key::kEnter}, 1},
      {0, {key::kEnter}, 0},
      {0, {key::kLeft, key::kEnter}, 1},
      {1, {key::kRight, key::kEnter}, 0},
      {1, {key::kRight, key::kEsc}, 1},
  };
  for (const Case& c : cases) {
    ScriptedTerminal terminal;
    Screen screen;
    FieldKit kit(screen, terminal);
    for (int k : c.keys) terminal.AddKeys({k});
    std::uint8_t flag = c.flag;
    const FieldEnd end = AskYesNo(kit, 3, 12, "Q : ", flag);
    // Printed as an int, because a std::uint8_t would appear as a character in a failure message.
    EXPECT_EQ(flag, c.result) << int{c.flag};
    EXPECT_EQ(end.key, c.keys.back());
  }
}

}  // namespace
}  // namespace tly
