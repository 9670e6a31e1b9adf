/*
 * Drives SecurityGrid with scripted keys and checks the cursor, the cells and the record
 * afterwards. The terminal keeps the screen as it stood when each key was read, so AtKey(n) shows
 * the effect of the n keys before it, counted from 0. Grid row 1 stands on screen row 9, which is
 * why that row turns up in the checks. The two table tests build a terminal, screen and kit for
 * each case, while the others use those of the fixture.
 */
#include "editor/security_grid.h"

#include <gtest/gtest.h>

#include "editor/editor_test_fixture.h"
#include "testing/scripted_terminal.h"

namespace tly {
namespace {

class SecurityGridTest : public FieldKitTest {
 protected:
  ConfigRecord record_ = NewConfigRecord();
};

// The screen column where each grid column starts.
constexpr int kColumnAt[] = {0, 18, 24, 50, 55};

TEST_F(SecurityGridTest, MovesBetweenCellsAndWrapsAround) {
  using namespace key;
  struct Case {
    const char* name;
    std::vector<int> keys;
    int row, column;  // the cell edited by the last key
  } cases[] = {
      {"starts on row 1, column 1", {kF10}, 1, 1},
      {"enter goes to the next column", {kEnter, kF10}, 1, 2},
      {"tab goes to the next column", {kTab, kTab, kTab, kF10}, 1, 4},
      {"from column 4 to column 1 of the next row", {kTab, kTab, kTab, kEnter, kF10}, 2, 1},
      {"up from row 1 goes to row 15", {kEnter, kUp, kF10}, 15, 2},
      {"down from row 15 goes to row 1", {kUp, kDown, kF10}, 1, 1},
      {"down goes one row down", {kTab, kDown, kDown, kF10}, 3, 2},
      {"up goes to the cell directly above", {kDown, kDown, kTab, kTab, kUp, kF10}, 2, 3},
      {"enter on row 15, column 4 goes to row 1, column 1",
       {kUp, kTab, kTab, kTab, kEnter, kF10},
       1,
       1},
  };
  for (const Case& c : cases) {
    ScriptedTerminal terminal;
    Screen screen;
    FieldKit kit(screen, terminal);
    for (int k : c.keys) terminal.AddKeys({k});
    // The cells of a new record show empty, so the cursor stands at the very start of a field and
    // its column identifies the cell.
    ConfigRecord record = NewConfigRecord();
    EXPECT_EQ(SecurityGrid(kit, record), Ending::kF10);
    // F10 ends each case, so the last screen shows the cell that the keys before it led to.
    const Screen& last = terminal.ScreensAtKeys().back();
    EXPECT_EQ(last.CursorRow(), 8 + c.row) << c.name;
    // The 0 at the front of kColumnAt lets a grid column, counted from 1, serve as the index.
    EXPECT_EQ(last.CursorColumn(), kColumnAt[c.column]) << c.name;
  }
}

TEST_F(SecurityGridTest, ValuesOfARow) {
  terminal_.AddText("100");
  terminal_.AddKeys({key::kTab});
  terminal_.AddText("Callers");
  terminal_.AddKeys({key::kTab});
  terminal_.AddText("60");
  terminal_.AddKeys({key::kTab});
  terminal_.AddText("500");
  terminal_.AddKeys({key::kF10});  // the value of the field just edited stays
  EXPECT_EQ(SecurityGrid(kit_, record_), Ending::kF10);
  EXPECT_EQ(record_.SecLevel[0], 100);
  EXPECT_EQ(record_.SecDescription[0].View(), "Callers");
  EXPECT_EQ(record_.SecTime[0], 60);
  EXPECT_EQ(record_.SecDlKb[0], 500);
  // The grid's own padding and end keys must not outlast it: afterwards the kit pads with 250
  // again and only Enter ends a field.
  EXPECT_EQ(kit_.state.PadChar, 250);
  EXPECT_EQ(kit_.state.EndKeys, std::vector<int>{key::kEnter});
}

TEST_F(SecurityGridTest, AFailedNumberKeepsTheCursorInItsField) {
  // 300 in the time column of row 1: the message, then the field again; Down moves only once
  // a valid or empty entry ends it.
  terminal_.AddKeys({key::kTab, key::kTab});
  terminal_.AddText("300");
  // The first Down is refused because of the 300, the blank dismisses the message, Alt-D empties
  // the field, the second Down moves to row 2 and F10 ends the grid.
  terminal_.AddKeys({key::kDown, ' ', key::kAltD, key::kDown, key::kF10});
  EXPECT_EQ(SecurityGrid(kit_, record_), Ending::kF10);
  // Keys 0 and 1 are the Tabs, 2 to 4 the digits and 5 the refused Down, so key 6 is the one the
  // message waits for.
  const Screen& at_message = AtKey(6);
  EXPECT_NE(at_message.RowText(10).find("Error value must be in the range 0 to 255"),
            std::string::npos);
  const Screen& after_message = AtKey(7);
  EXPECT_EQ(after_message.CursorRow(), 9);
  EXPECT_EQ(after_message.CursorColumn(), 52);  // the full field: on its last position
  // Row 2 of the same column: Down moved once, although it was pressed twice.
  const Screen& last = LastKeyScreen();
  EXPECT_EQ(last.CursorRow(), 10);
  EXPECT_EQ(last.CursorColumn(), 50);
  EXPECT_EQ(record_.SecTime[0], 0);
}

TEST_F(SecurityGridTest, EachColumnHasItsPlaceWidthAndRange) {
  struct Case {
    const char* name;
    int column;          // grid column, reached from column 1 with Tab
    int screen_column;   // where its field starts
    int width;           // its cells; the next one is not the field's
    std::string typed;   // a text the range refuses, or empty where the width allows none
    std::string limits;  // as the range message names them
  } cases[] = {
      {"level", 1, 18, 5, "64001", "0 to 64000"},
      {"description", 2, 24, 25, "", ""},
      {"time", 3, 50, 3, "300", "0 to 255"},
      {"download limit", 4, 55, 4, "", ""},
  };
  for (const Case& c : cases) {
    ScriptedTerminal terminal;
    Screen screen;
    // A marker right behind the field, which must survive the drawing of the field.
    screen.Write(c.screen_column + c.width, 9, "#", Attr(4, 0));
    FieldKit kit(screen, terminal);
    for (int i = 1; i < c.column; ++i) terminal.AddKeys({key::kTab});
    terminal.AddKeys({key::kAltD});
    terminal.AddText(c.typed);
    terminal.AddKeys({key::kEnter});
    // A refused entry takes three more keys: one for the message, Alt-D to empty the field and
    // Enter to leave it.
    if (!c.limits.empty()) terminal.AddKeys({' ', key::kAltD, key::kEnter});
    terminal.AddKeys({key::kF10});
    ConfigRecord record = NewConfigRecord();
    EXPECT_EQ(SecurityGrid(kit, record), Ending::kF10);

    // The screen after column - 1 Tabs, when the cell has been entered and nothing typed yet.
    const Screen& entered = terminal.ScreensAtKeys().at(c.column - 1);
    EXPECT_EQ(entered.CursorColumn(), c.screen_column) << c.name;
    EXPECT_EQ(entered.Text(c.screen_column, 9, c.width), std::string(c.width, ' ')) << c.name;
    EXPECT_EQ(entered.At(c.screen_column + c.width - 1, 9).attr, Attr(0, 7)) << c.name;
    EXPECT_EQ(entered.At(c.screen_column + c.width, 9), (Cell{'#', Attr(4, 0)})) << c.name;
    // The description has no range, and four digits cannot exceed 9999, so these two columns have
    // no message to look for.
    if (c.limits.empty()) continue;
    // Counts the keys before the message: column - 1 Tabs, Alt-D, the typed characters and Enter.
    // For the time column that is 2 + 1 + 3 + 1 = 7, the same as 3 + 3 + 1.
    const std::size_t at_message = c.column + c.typed.size() + 1;
    EXPECT_NE(
        terminal.ScreensAtKeys()
            .at(at_message)
            .RowText(10)
            .find("Error value must be in the range " + c.limits + " - press any key to resume"),
        std::string::npos)
        << c.name;
  }
}

TEST_F(SecurityGridTest, AStoredNumberAboveItsRangeBecomesZeroWhenEntered) {
  // Each value is one above its limit, 64000 and 9999.
  record_.SecLevel[0] = 64001;
  record_.SecDlKb[0] = 10000;
  terminal_.AddKeys({key::kTab, key::kTab, key::kTab, key::kF10});
  EXPECT_EQ(SecurityGrid(kit_, record_), Ending::kF10);
  // The cell is already empty when it opens, as it is for a stored 0.
  EXPECT_EQ(AtKey(0).Text(18, 9, 5), "     ");
  EXPECT_EQ(AtKey(3).Text(55, 9, 4), "    ");
  EXPECT_EQ(record_.SecLevel[0], 0);
  EXPECT_EQ(record_.SecDlKb[0], 0);
}

TEST_F(SecurityGridTest, ACellShowsItsStoredNumberWhenEntered) {
  record_.SecLevel[1] = 20;  // row 2, no description
  record_.SecDlKb[1] = 0;
  terminal_.AddKeys({key::kDown, key::kTab, key::kTab, key::kTab, key::kF10});
  EXPECT_EQ(SecurityGrid(kit_, record_), Ending::kF10);
  // Key 1 follows the Down, so this is grid row 2 on screen row 10, padded with blanks.
  EXPECT_EQ(AtKey(1).Text(18, 10, 5), "20   ");
  EXPECT_EQ(LastKeyScreen().Text(55, 10, 4), "    ");  // 0 shows empty
}

TEST_F(SecurityGridTest, EscEndsTheGrid) {
  // Esc works from a cell other than the first, and without being among the end keys the grid
  // passes to the widget.
  terminal_.AddKeys({key::kTab, key::kEsc});
  EXPECT_EQ(SecurityGrid(kit_, record_), Ending::kEsc);
}

}  // namespace
}  // namespace tly
