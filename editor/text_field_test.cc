/*
 * Feeds scripted keys to the text fields and compares the value, the key that ended the field, the
 * beeps and the screens captured on the way. The editing keys are covered by a table in which each
 * case gets its own terminal, screen and kit. The other tests use the fixture's, where the
 * captured screens are numbered on through all the fields a test opens.
 */
#include "editor/text_field.h"

#include <gtest/gtest.h>

#include "editor/editor_test_fixture.h"
#include "testing/scripted_terminal.h"

namespace tly {
namespace {

class TextFieldTest : public FieldKitTest {};

// One run of a field. The last of the keys must be the one that ends it, since the expected ending
// is built from it, and beeps counts the keys that are refused.
struct EditCase {
  const char* name;
  std::string start;
  int width;
  std::vector<int> keys;
  std::string result;
  int beeps;
};

TEST_F(TextFieldTest, LineEditingKeys) {
  using namespace key;
  // Two cases traced: in "left and right move" two Lefts put the cursor on b, X overwrites it,
  // Right passes over c and Y is appended, giving aXcY. In "typing past the end" a, b and c fill
  // the width of 3, the cursor stays on the last position and d overwrites c, giving abd.
  const EditCase cases[] = {
      {"cursor starts behind the text", "abc", 10, {'d', kEnter}, "abcd", 0},
      {"overwrite is the state at the start", "abc", 10, {kHome, 'X', kEnter}, "Xbc", 0},
      {"insert switches to inserting", "abc", 10, {kHome, kInsert, 'X', kEnter}, "Xabc", 0},
      {"insert twice is overwrite again",
       "abc",
       10,
       {kHome, kInsert, kInsert, 'X', kEnter},
       "Xbc",
       0},
      {"left and right move", "abc", 10, {kLeft, kLeft, 'X', kRight, 'Y', kEnter}, "aXcY", 0},
      {"left stops at the start", "ab", 10, {kLeft, kLeft, kLeft, 'X', kEnter}, "Xb", 0},
      {"end jumps behind the text", "abc", 10, {kHome, kEnd, 'd', kEnter}, "abcd", 0},
      {"backspace deletes left of the cursor", "abc", 10, {kLeft, kBackspace, kEnter}, "ac", 0},
      {"backspace at the start does nothing", "abc", 10, {kHome, kBackspace, kEnter}, "abc", 0},
      {"delete deletes under the cursor", "abc", 10, {kHome, kDelete, kEnter}, "bc", 0},
      {"alt-d empties the field", "abc", 10, {kAltD, 'z', kEnter}, "z", 0},
      {"right stops behind the text",
       "ab",
       10,
       {kHome, kRight, kRight, kRight, 'X', kEnter},
       "abX",
       0},
      // On a full field the cursor stands on the last position, never behind it.
      {"a full field overwrites its last position", "abcd", 4, {'e', kEnter}, "abce", 0},
      {"typing past the end keeps to the last position",
       "",
       3,
       {'a', 'b', 'c', 'd', kEnter},
       "abd",
       0},
      {"backspace on a full field deletes left of the last position",
       "abcd",
       4,
       {kBackspace, kEnter},
       "abd",
       0},
      {"delete on a full field deletes the last character", "abcd", 4, {kDelete, kEnter}, "abc", 0},
      {"end on a full field goes to the last position",
       "abcd",
       4,
       {kHome, kEnd, 'X', kEnter},
       "abcX",
       0},
      {"a full field still overwrites", "abcd", 4, {kHome, 'X', kEnter}, "Xbcd", 0},
      {"inserting into a full field beeps", "abcd", 4, {kHome, kInsert, 'X', kEnter}, "abcd", 1},
      {"a longer text is cut to the width", "abcdefgh", 5, {kEnter}, "abcde", 0},
      {"tab is no key of a text field", "ab", 10, {kTab, kEnter}, "ab", 1},
      {"F10 ends nothing with the usual end keys", "ab", 10, {kF10, kUp, 'c', kEnter}, "abc", 2},
      {"characters beyond the tilde are refused", "ab", 10, {127, 0x81, '~', kEnter}, "ab~", 2},
      {"esc keeps the old value", "abc", 10, {'d', kBackspace, kBackspace, kEsc}, "abc", 0},
  };
  for (const EditCase& c : cases) {
    // New objects for each case, so that no insert mode, screen content or tone is left over from
    // the one before.
    ScriptedTerminal terminal;
    Screen screen;
    FieldKit kit(screen, terminal);
    for (int k : c.keys) terminal.AddKeys({k});
    std::string value = c.start;
    const FieldEnd end = TextField(kit, 3, 12, c.width, "Prompt : ", value);
    EXPECT_EQ(value, c.result) << c.name;
    EXPECT_EQ(end, FieldEnd::ByKey(c.keys.back())) << c.name;
    int beeps = 0;
    // Adds 1 for each tone that is exactly the pair 500, 50 and 0 for any other.
    for (const auto& tone : terminal.Tones()) beeps += tone == std::pair{500, 50};
    EXPECT_EQ(beeps, c.beeps) << c.name;
    // With no key left over, the field did not end before the last one.
    EXPECT_EQ(terminal.KeysLeft(), 0u) << c.name;
  }
}

TEST_F(TextFieldTest, PromptAndFieldColoursAndPadding) {
  terminal_.AddKeys({key::kEnter});
  std::string value = "Harbour";
  EXPECT_EQ(TextField(kit_, 3, 14, 10, "Name : ", value).key, key::kEnter);
  const Screen& shown = AtKey(0);
  EXPECT_EQ(shown.Text(3, 14, 7), "Name : ");
  EXPECT_EQ(shown.At(3, 14).attr, Attr(15, 0));
  // The prompt takes seven columns from column 3, so the field covers columns 10 to 19 and its
  // text ends at 16.
  EXPECT_EQ(shown.Text(10, 14, 7), "Harbour");
  for (int column = 10; column < 20; ++column) {
    EXPECT_EQ(shown.At(column, 14).attr, Attr(0, 7)) << column;
  }
  // The positions behind the text show the pad character 250, in the colours of the field.
  for (int column = 17; column < 20; ++column) EXPECT_EQ(shown.At(column, 14).ch, 250) << column;
  EXPECT_EQ(shown.At(20, 14), Cell{});  // the field ends at its width
  EXPECT_EQ(shown.CursorColumn(), 17);  // behind the text
  EXPECT_EQ(shown.CursorRow(), 14);
  // The field keeps its colours after it ended.
  EXPECT_EQ(screen_.Text(10, 14, 7), "Harbour");
  EXPECT_EQ(screen_.At(10, 14).attr, Attr(0, 7));
}

TEST_F(TextFieldTest, WithoutPromptTheFieldStandsAtTheColumn) {
  // List settings pad with blanks instead of 250 and let F10 end the field, which under the usual
  // settings only beeps.
  kit_.UseListSettings({key::kEnter, key::kF10});
  terminal_.AddKeys({key::kF10});
  std::string value = "ab";
  const FieldEnd end = TextField(kit_, 14, 10, 5, "", value);
  EXPECT_EQ(AtKey(0).Text(14, 10, 5), "ab   ");
  EXPECT_EQ(AtKey(0).At(14, 10).attr, Attr(0, 7));
  EXPECT_EQ(end.ending, Ending::kF10);
}

TEST_F(TextFieldTest, CursorOfAFullFieldStandsOnItsLastPosition) {
  terminal_.AddKeys({key::kEnter});
  std::string value = "abcd";
  EXPECT_EQ(TextField(kit_, 1, 1, 4, "", value).key, key::kEnter);
  // The text fills columns 1 to 4. Behind it would be column 5, outside the field.
  EXPECT_EQ(AtKey(0).CursorColumn(), 4);

  // A field filled by typing: the cursor moves behind each character, then stays on the last.
  terminal_.AddKeys({'x', 'y', 'z', key::kEnd, key::kRight, key::kEnter});
  std::string typed = "ab";
  EXPECT_EQ(TextField(kit_, 1, 1, 4, "", typed).key, key::kEnter);
  // The cursor as each key is read: behind "ab" at 3, then at 4 after x, where it stays when y
  // fills the field. The z therefore overwrites the y, which gives abxz.
  const int expected[] = {3, 4, 4, 4, 4, 4};
  // Screen 0 belongs to the Enter of the first field, so the keys of this one start at 1.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(AtKey(1 + i).CursorColumn(), expected[i]) << i;
  EXPECT_EQ(typed, "abxz");
}

TEST_F(TextFieldTest, EndKeysEndTheFieldAndKeepTheText) {
  kit_.UseListSettings({key::kEnter, key::kF10, key::kUp, key::kDown});
  for (int end : {key::kF10, key::kUp, key::kDown}) {
    terminal_.AddKeys({'x', end});
    // Empty again in each round, so the x can only come from the typing of that round.
    std::string value;
    const FieldEnd ended = TextField(kit_, 1, 1, 5, "", value);
    EXPECT_EQ(value, "x") << end;
    EXPECT_EQ(ended, FieldEnd::ByKey(end));
  }
}

TEST_F(TextFieldTest, UpperTextFieldTurnsLettersToUpperCase) {
  terminal_.AddText("/srv/bbs/ra");
  terminal_.AddKeys({key::kEnter});
  std::string value;
  EXPECT_EQ(UpperTextField(kit_, 3, 12, 30, "", value).key, key::kEnter);
  EXPECT_EQ(value, "/SRV/BBS/RA");

  // Nothing is typed this time: the stored text itself must be turned to upper case, and Enter
  // alone must keep the result.
  terminal_.AddKeys({key::kEnter});
  std::string old = "c:\\ra\\txt";
  EXPECT_EQ(UpperTextField(kit_, 3, 12, 30, "", old).key, key::kEnter);
  EXPECT_EQ(LastKeyScreen().Text(3, 12, 9), "C:\\RA\\TXT");  // shown upper-cased at once
  EXPECT_EQ(old, "C:\\RA\\TXT");
}

TEST_F(TextFieldTest, EscLeavesACountedStringAsItWas) {
  terminal_.AddText("abc");
  terminal_.AddKeys({key::kEsc});
  // A counted string is edited as a copy that is assigned back even after Esc. The name survives
  // because the inner field leaves that copy unchanged when it ends on Esc.
  CountedString<35> name("Some Caller");
  EXPECT_TRUE(TextField(kit_, 14, 10, 35, "", name).Escaped());
  EXPECT_EQ(name.View(), "Some Caller");
}

}  // namespace
}  // namespace tly
