/*
 * Runs the number fields on queued keys and checks the value, the key that ended the field and the
 * screens recorded along the way. Screens are counted by keys read from 0, so an index such as
 * AtKey(5) follows from the place of a key in the queue, and adding a key to a test shifts the
 * later indexes. A refused number costs one extra key, the one that answers the message.
 */
#include "editor/number_field.h"

#include <gtest/gtest.h>

#include "editor/editor_test_fixture.h"
#include "testing/scripted_terminal.h"

namespace tly {
namespace {

class NumberFieldTest : public FieldKitTest {
 protected:
  // The message row as a test expects it: the text centred in 80 columns.
  static std::string CentredLine(std::string_view message) {
    std::string line(80, ' ');
    // Rounds as the field's own message does, with an odd space left over on the right: the 67
    // characters of the 0 to 255 message get 6 spaces before and 7 after.
    line.replace((80 - message.size()) / 2, message.size(), message);
    return line;
  }
};

TEST_F(NumberFieldTest, ShownValue) {
  struct Case {
    const char* name;
    std::uint8_t value, minimum, maximum;
    std::string shown;
    std::uint8_t after;
  } cases[] = {
      {"a value is shown in decimal", 42, 0, 255, "42 ", 42},
      {"zero is shown empty", 0, 0, 255, "   ", 0},
      {"zero below the minimum becomes the minimum", 0, 1, 50, "1  ", 1},
      {"a value above the maximum becomes the minimum", 60, 1, 50, "1  ", 1},
  };
  for (const Case& c : cases) {
    ScriptedTerminal terminal;
    Screen screen;
    FieldKit kit(screen, terminal);
    kit.UseListSettings({key::kEnter});  // pad with spaces to read the field easily
    terminal.AddKeys({key::kEnter});
    std::uint8_t value = c.value;
    // Enter comes at once, so a changed value can only stem from the adjustment before editing: 60
    // in a range of 1 to 50 is shown and stored as 1.
    EXPECT_EQ(ByteField(kit, 50, 9, 3, "", value, c.minimum, c.maximum).key, key::kEnter);
    EXPECT_EQ(terminal.ScreensAtKeys()[0].Text(50, 9, 3), c.shown) << c.name;
    EXPECT_EQ(value, c.after) << c.name;
  }
}

TEST_F(NumberFieldTest, EnteredTexts) {
  using namespace key;
  struct Case {
    const char* name;
    std::uint16_t value;
    std::vector<int> keys;
    std::uint16_t after;
  } cases[] = {
      {"a number is stored", 5, {kAltD, '1', '2', '3', kEnter}, 123},
      {"an emptied field keeps the value", 77, {kAltD, kEnter}, 77},
      {"the digit 0 stores 0", 77, {kAltD, '0', kEnter}, 0},
      {"esc keeps the value", 77, {kAltD, '5', kEsc}, 77},
      {"letters are refused", 7, {'x', '1', kEnter}, 71},
      {"the largest value", 0, {'6', '4', '0', '0', '0', kEnter}, 64000},
  };
  // Editing starts in overwrite mode with the cursor behind the old digits. That is why the cases
  // clear with Alt-D first, and why 7 followed by a refused "x" and a "1" ends as 71. A value of 0
  // opens empty and needs no clearing.
  for (const Case& c : cases) {
    ScriptedTerminal terminal;
    Screen screen;
    FieldKit kit(screen, terminal);
    for (int k : c.keys) terminal.AddKeys({k});
    std::uint16_t value = c.value;
    // Compares both the kind of ending and the key, so the ESC case must come back as kEsc and the
    // others as kKept.
    EXPECT_EQ(WordField(kit, 18, 9, 5, "", value, 0, 64000), FieldEnd::ByKey(c.keys.back()))
        << c.name;
    EXPECT_EQ(value, c.after) << c.name;
    EXPECT_EQ(terminal.KeysLeft(), 0u) << c.name;
  }
}

// The typed numbers show that the range is checked before the value is narrowed: cut to its type,
// 300 would become 44 and 70000 would become 4464, both inside their ranges.
TEST_F(NumberFieldTest, OutOfRangeShowsTheLimitsOnTheRowBelow) {
  struct Case {
    const char* name;
    bool byte;
    std::string typed;
    std::string message;
  } cases[] = {
      {"300 in the time column", true, "300",
       "Error value must be in the range 0 to 255 - press any key to resume"},
      {"64001 in the level column", false, "64001",
       "Error value must be in the range 0 to 64000 - press any key to resume"},
      {"70000 in the level column", false, "70000",
       "Error value must be in the range 0 to 64000 - press any key to resume"},
  };
  for (const Case& c : cases) {
    ScriptedTerminal terminal;
    Screen screen;
    // Something recognisable on the message row, in a colour of its own, to prove that characters
    // and attributes are both put back.
    screen.Write(1, 13, "a row under the field", Attr(4, 0));
    FieldKit kit(screen, terminal);
    terminal.AddKeys({key::kAltD});
    terminal.AddText(c.typed);
    // The key at the message, then the field emptied: the value stays.
    terminal.AddKeys({key::kEnter, ' ', key::kAltD, key::kEnter});
    // Both start at 9, so one check at the end serves either field.
    std::uint8_t byte_value = 9;
    std::uint16_t word_value = 9;
    if (c.byte) {
      EXPECT_EQ(ByteField(kit, 50, 12, 3, "", byte_value, 0, 255).key, key::kEnter);
    } else {
      EXPECT_EQ(WordField(kit, 18, 12, 5, "", word_value, 0, 64000).key, key::kEnter);
    }
    // Keys: Alt-D, the digits, Enter, then the key at the message.
    const Screen& at_message = terminal.ScreensAtKeys()[c.typed.size() + 2];
    EXPECT_EQ(at_message.RowText(13), CentredLine(c.message)) << c.name;
    EXPECT_EQ(at_message.At(1, 13).attr, Attr(12, 0)) << c.name;
    EXPECT_EQ(at_message.At(80, 13).attr, Attr(12, 0)) << c.name;
    // The key removes the message and the row comes back; the text typed stays for editing.
    const Screen& after = terminal.ScreensAtKeys()[c.typed.size() + 3];
    EXPECT_EQ(after.Text(1, 13, 21), "a row under the field") << c.name;
    EXPECT_EQ(after.At(1, 13).attr, Attr(4, 0)) << c.name;
    EXPECT_EQ(c.byte ? byte_value : word_value, 9) << c.name;
    // The beep sounds with the message already on the terminal.
    ASSERT_EQ(terminal.Tones().size(), 1u) << c.name;
    EXPECT_EQ(terminal.ScreensAtTones()[0].RowText(13), CentredLine(c.message)) << c.name;
  }
}

TEST_F(NumberFieldTest, EscAtTheMessagePutsTheOldValueBack) {
  kit_.UseListSettings({key::kEnter});
  // The ESC answers the message and brings "45" back into the field. The Enter after it ends the
  // field, so the call reports Enter and not an escape.
  terminal_.AddKeys({key::kAltD, '3', '0', '0', key::kEnter, key::kEsc, key::kEnter});
  std::uint8_t value = 45;
  EXPECT_EQ(ByteField(kit_, 50, 12, 3, "", value, 0, 255).key, key::kEnter);
  // The screen at the final Enter; the list settings make the pad a space.
  EXPECT_EQ(LastKeyScreen().Text(50, 12, 3), "45 ");
  EXPECT_EQ(value, 45);
}

TEST_F(NumberFieldTest, OnTheLastRowTheMessageStandsAbove) {
  // The keys are numbered 0 to 5: Alt-D, two digits, Enter, the key at the message as number 4,
  // and the ESC that ends the field.
  terminal_.AddKeys({key::kAltD, '9', '9', key::kEnter, ' ', key::kEsc});
  std::uint8_t value = 0;
  EXPECT_TRUE(ByteField(kit_, 3, 25, 2, "", value, 1, 50).Escaped());
  EXPECT_EQ(AtKey(4).RowText(24),
            CentredLine("Error value must be in the range 1 to 50 - press any key to resume"));
  // RowText is indexed from 0, so position 2 is column 3, where the field starts.
  EXPECT_EQ(AtKey(4).RowText(25).substr(2, 2), "99");
  // The 0 was raised to the minimum before editing, and that stays even though ESC ended the
  // field.
  EXPECT_EQ(value, 1);
}

TEST_F(NumberFieldTest, RangeIsAdjustedBeforeUse) {
  // A maximum of 0 is the type's largest value; a minimum not below the maximum becomes 0.
  terminal_.AddKeys({key::kAltD, '2', '5', '6', key::kEnter, ' ', key::kAltD, '0', key::kEnter});
  std::uint8_t value = 1;
  EXPECT_EQ(ByteField(kit_, 3, 10, 3, "", value, 0, 0).key, key::kEnter);
  EXPECT_EQ(AtKey(5).RowText(11),
            CentredLine("Error value must be in the range 0 to 255 - press any key to resume"));
  EXPECT_EQ(value, 0);

  // These keys continue the count at 9: Alt-D, six digits as 10 to 15, Enter as 16 and the message
  // at 17. The first ESC closes the message, the second ends the field.
  terminal_.AddKeys({key::kAltD, '9', '9', '9', '9', '9', '9', key::kEnter, key::kEsc, key::kEsc});
  std::uint16_t word = 1;
  EXPECT_TRUE(WordField(kit_, 3, 10, 6, "", word, 0, 0).Escaped());
  EXPECT_EQ(AtKey(17).RowText(11),
            CentredLine("Error value must be in the range 0 to 65535 - press any key to resume"));

  // The terminal keeps its earlier screens, so the last part counts from here.
  const std::size_t first = terminal_.ScreensAtKeys().size();
  terminal_.AddKeys({'6', '0', key::kEnter, ' ', key::kAltD, '0', key::kEnter});
  // The range 50 to 10 becomes 0 to 10, which 20 exceeds, so the field opens empty with the value
  // 0 and "60" needs no Alt-D before it.
  std::uint8_t odd = 20;
  EXPECT_EQ(ByteField(kit_, 3, 10, 3, "", odd, 50, 10).key, key::kEnter);
  EXPECT_EQ(AtKey(first + 3).RowText(11),
            CentredLine("Error value must be in the range 0 to 10 - press any key to resume"));
  EXPECT_EQ(odd, 0);
}

TEST_F(NumberFieldTest, ATextNoNumberCanHoldIsInvalid) {
  // The field opens with "3" and the cursor behind it. Eighteen digits fill it to its width of 19
  // and the last one replaces the final character, which leaves 19 digits, one more than the field
  // converts.
  terminal_.AddText("1234567890123456789");
  terminal_.AddKeys({key::kEnter, ' ', key::kEsc});
  std::uint16_t value = 3;
  EXPECT_TRUE(WordField(kit_, 1, 5, 19, "", value, 0, 0).Escaped());
  // Keys 0 to 18 are the digits and 19 is Enter, so the message is up at key 20.
  EXPECT_EQ(terminal_.ScreensAtKeys().at(20).RowText(6),
            CentredLine("Invalid number - press any key to resume"));
  EXPECT_EQ(value, 3);
}

TEST_F(NumberFieldTest, PromptStandsBeforeTheField) {
  terminal_.AddKeys({key::kEnter});
  std::uint8_t value = 10;
  EXPECT_EQ(ByteField(kit_, 3, 13, 2, "\xFE  How many items (Top X)         : ", value, 1, 50).key,
            key::kEnter);
  EXPECT_EQ(AtKey(0).Text(3, 13, 36), "\xFE  How many items (Top X)         : ");
  // The prompt of 36 characters starts at column 3, so the field starts at 3 + 36 = 39.
  EXPECT_EQ(AtKey(0).Text(39, 13, 2), "10");
  EXPECT_EQ(AtKey(0).At(39, 13).attr, Attr(0, 7));
}

}  // namespace
}  // namespace tly
