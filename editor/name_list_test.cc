/*
 * Runs NameList on keys queued beforehand, then checks the names, the kit's settings and the
 * screens recorded as the keys were read. The whole queue has to be filled before the call, which
 * returns only after an F10 or ESC.
 */
#include "editor/name_list.h"

#include <gtest/gtest.h>

#include "editor/editor_test_fixture.h"
#include "testing/scripted_terminal.h"

namespace tly {
namespace {

class NameListTest : public FieldKitTest {
 protected:
  std::array<CountedString<35>, kUnwantedUserCount> names_;
};

TEST_F(NameListTest, MovesBetweenEntriesAndWrapsAround) {
  using namespace key;
  struct Case {
    const char* name;
    std::vector<int> keys;
    int entry;  // the entry edited by the last key
  } cases[] = {
      {"starts on entry 1", {kF10}, 1},
      {"enter goes to the next", {kEnter, kF10}, 2},
      {"down goes to the next", {kDown, kDown, kF10}, 3},
      {"up on entry 1 goes to entry 10", {kUp, kF10}, 10},
      {"down on entry 10 goes to entry 1", {kUp, kDown, kF10}, 1},
      {"enter on entry 10 goes to entry 1", {kUp, kEnter, kF10}, 1},
  };
  // Each case gets its own terminal, so back() is the screen of its own last key. The names are
  // shared, which is harmless because no case types a character.
  for (const Case& c : cases) {
    ScriptedTerminal terminal;
    Screen screen;
    FieldKit kit(screen, terminal);
    for (int k : c.keys) terminal.AddKeys({k});
    EXPECT_EQ(NameList(kit, names_), Ending::kF10);
    const Screen& last = terminal.ScreensAtKeys().back();
    EXPECT_EQ(last.CursorColumn(), 14) << c.name;
    // Entry 10 is expected on row 19. The column stays 14 because the names are empty and the
    // cursor stands behind the text.
    EXPECT_EQ(last.CursorRow(), 9 + c.entry) << c.name;
  }
}

TEST_F(NameListTest, TypedNamesStayAndF10KeepsTheLastOne) {
  names_[2] = CountedString<35>("Old Name");
  terminal_.AddText("Ann Lee");
  // The two Downs pass entry 2 untouched and reach entry 3, where Alt-D clears the old name before
  // "bob" is typed.
  terminal_.AddKeys({key::kDown, key::kDown});
  terminal_.AddKeys({key::kAltD});
  terminal_.AddText("bob");
  terminal_.AddKeys({key::kF10});
  EXPECT_EQ(NameList(kit_, names_), Ending::kF10);
  EXPECT_EQ(names_[0].View(), "Ann Lee");
  EXPECT_EQ(names_[1].View(), "");
  EXPECT_EQ(names_[2].View(), "bob");  // typed as it is, no case change
}

TEST_F(NameListTest, SpacesPadWhileItRunsAndTheUsualSettingsComeBack) {
  terminal_.AddKeys({key::kF10});
  EXPECT_EQ(NameList(kit_, names_), Ending::kF10);
  EXPECT_EQ(AtKey(0).At(14, 10).ch, ' ');
  // The last cell of the field: 14 + 35 - 1 = 48.
  EXPECT_EQ(AtKey(0).At(48, 10).attr, Attr(0, 7));
  EXPECT_EQ(AtKey(0).At(49, 10), Cell{});  // 35 columns wide
  EXPECT_EQ(kit_.state.PadChar, 250);
  EXPECT_EQ(kit_.state.EndKeys, std::vector<int>{key::kEnter});
}

// The list hands ESC up at once; the cancel screen is the run's to show.
TEST_F(NameListTest, EscEndsTheList) {
  // Enter moves to entry 2 first, so the ESC comes after the list has already gone round its loop
  // once.
  terminal_.AddKeys({key::kEnter, key::kEsc});
  EXPECT_EQ(NameList(kit_, names_), Ending::kEsc);
  EXPECT_EQ(terminal_.KeysLeft(), 0u);
  EXPECT_TRUE(terminal_.Tones().empty());
  EXPECT_EQ(kit_.state.EndKeys, std::vector<int>{key::kEnter});
}

}  // namespace
}  // namespace tly
