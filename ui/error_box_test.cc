/*
 * Checks the error box from its single cells up to the whole exchange with the user. Drawing is
 * compared cell by cell on a patterned Screen. The showing functions run against a scripted
 * terminal: keys are queued before the call, because the wait reads them during it, and afterwards
 * the terminal reports bells, presented screens, error lines and the keys left over. That last
 * count tells where the wait stopped. Expected texts are spelled out in full, so a change in
 * wording, centring or path separators fails here.
 */
#include "ui/error_box.h"

#include <gtest/gtest.h>

#include <string>

#include "model/keys.h"
#include "testing/scripted_terminal.h"

namespace tly {
namespace {

constexpr std::uint8_t kBox = 0x70;  // black on light grey
// At 33 characters this is one longer than a message, so the prompt's colours end at column 55
// while the message ends at 54.
constexpr std::string_view kAbort = "      Press Enter to Abort!      ";

// A screen filled with a character and colour that the box never uses, so a cell left alone or
// restored can be told from one the box has cleared to a space.
Screen Patterned() {
  Screen screen;
  screen.Fill({1, 1, 80, 25}, 0xB1, 0x03);
  return screen;
}

// Columns and rows count from 1, as in the Fill rectangle above.
struct ExpectedCell {
  int column, row;
  std::uint8_t ch, attr;
};

TEST(DrawErrorBox, DrawsTheWindowTitleMessageAndPromptAtTheirPlaces) {
  Screen screen = Patterned();
  DrawErrorBox(screen, "         Access denied!         ", kAbort);
  // The cells are picked at edges, where an error of one column would show. The title's 14
  // characters cover columns 32 to 45, so 31 and 46 must still be border.
  const ExpectedCell cells[] = {
      // The double-line border.
      {22, 10, 0xC9, kBox},
      {57, 10, 0xBB, kBox},
      {22, 16, 0xC8, kBox},
      {57, 16, 0xBC, kBox},
      {23, 10, 0xCD, kBox},
      {31, 10, 0xCD, kBox},
      {46, 10, 0xCD, kBox},
      {40, 16, 0xCD, kBox},
      {22, 11, 0xBA, kBox},
      {22, 15, 0xBA, kBox},
      {57, 13, 0xBA, kBox},
      // The title on the top border.
      {32, 10, ' ', kBox},
      {33, 10, 'E', kBox},
      {45, 10, ' ', kBox},
      // The inside is cleared.
      {23, 11, ' ', kBox},
      {56, 14, ' ', kBox},
      {56, 12, ' ', kBox},
      // The prompt in light red on black, 33 columns from 23.
      {23, 15, ' ', 0x0C},
      {29, 15, 'P', 0x0C},
      {55, 15, ' ', 0x0C},
      {56, 15, ' ', kBox},
      // Outside the window nothing changes.
      {21, 10, 0xB1, 0x03},
      {58, 16, 0xB1, 0x03},
      {22, 9, 0xB1, 0x03},
      {57, 17, 0xB1, 0x03},
  };
  for (const ExpectedCell& c : cells) {
    // The parentheses around Cell are needed: braces don't shield a comma from the preprocessor,
    // which would otherwise see a third macro argument.
    EXPECT_EQ(screen.At(c.column, c.row), (Cell{c.ch, c.attr}))
        << "cell (" << c.column << ", " << c.row << ")";
  }
  // The cells above are samples; these calls compare each run of text whole.
  EXPECT_EQ(screen.Text(32, 10, 14), " Error Report ");
  EXPECT_EQ(screen.Text(23, 12, 32), "         Access denied!         ");
  // The text comparison says nothing about colours, so the message's 32 columns are checked for
  // them separately.
  for (int column = 23; column <= 54; ++column) EXPECT_EQ(screen.At(column, 12).attr, kBox);
  EXPECT_EQ(screen.Text(23, 15, 33), kAbort);
}

struct BoxCase {
  ErrorTable table;
  int error;
  std::string centred;  // the message as the box shows it at (23, 12)
  std::string line;     // the line printed below the screen once the program has ended
};

// Holds no state; it only gives the parameterised test its BoxCase.
class ErrorBoxFullScreen : public testing::TestWithParam<BoxCase> {};

TEST_P(ErrorBoxFullScreen, BeepsShowsTheMessageWaitsForEnterAndRemovesTheWindow) {
  const BoxCase& c = GetParam();
  Screen screen = Patterned();
  // Copied before the call, as the box is drawn on the same Screen object.
  const Screen before = screen;
  ScriptedTerminal terminal(true);
  // Three keys that must be ignored, the Enter that ends the wait, and one more that must stay
  // unread.
  terminal.AddKeys({'a', key::kEsc, key::kSpace, key::kEnter, 'z'});
  ShowErrorBox(screen, terminal, c.table, FileFault::ErrorBox(c.error, "/srv/bbs/USERS.BBS"));
  EXPECT_EQ(terminal.Bells(), 1);
  EXPECT_EQ(terminal.KeysLeft(), 1u);  // only Enter ended the wait
  // One screen for each key read: 'a', Esc, space and Enter. The box has to be on all four, so an
  // ignored key must not take it down.
  ASSERT_EQ(terminal.ScreensAtKeys().size(), 4u);
  for (const Screen& shown : terminal.ScreensAtKeys()) {
    EXPECT_EQ(shown.Text(23, 12, 32), c.centred);
    EXPECT_EQ(shown.Text(32, 10, 14), " Error Report ");
  }
  // The window is removed before the end.
  EXPECT_EQ(screen, before);
  // The terminal has to be given the screen again after the window closes; restoring only the
  // Screen object would leave the box in view.
  EXPECT_EQ(terminal.Presented(), before);
  EXPECT_EQ(screen.OpenWindows(), 0);
  EXPECT_EQ(terminal.ErrorLines(), (std::vector<std::string>{c.line}));
}

// When the padding is odd, the extra space goes to the right: "File Not Found!" has 15 characters,
// leaving 17 spaces, 8 before and 9 after. Error 2 appears with both tables because they word it
// differently. Error 15 here has a path without a drive, so a single line is expected.
INSTANTIATE_TEST_SUITE_P(
    Messages, ErrorBoxFullScreen,
    testing::Values(BoxCase{ErrorTable::kGenerator, 2, "        File Not Found!         ",
                            "tly: File Not Found! (/srv/bbs/USERS.BBS)"},
                    BoxCase{ErrorTable::kEditor, 2, "         Unknow Error!          ",
                            "tlycfg: Unknow Error! (/srv/bbs/USERS.BBS)"},
                    BoxCase{ErrorTable::kGenerator, 4, "        Unknow Error #4!        ",
                            "tly: Unknow Error #4! (/srv/bbs/USERS.BBS)"},
                    BoxCase{ErrorTable::kGenerator, 5, "         Access denied!         ",
                            "tly: Access denied! (/srv/bbs/USERS.BBS)"},
                    BoxCase{ErrorTable::kGenerator, 15, " Invalid driveletter specified! ",
                            "tly: Invalid driveletter specified! (/srv/bbs/USERS.BBS)"}));

// A path on a drive without its host folder: the line after the error's names the variable,
// on a terminal (below the screen) and without one alike.
TEST(ErrorBox, AnUnmappedDriveNamesItsVariable) {
  struct DriveCase {
    ErrorTable table;
    int error;
    const char* path;
    std::vector<std::string> lines;
  };
  // The second path has a lower-case drive letter and no separator after the colon. The hint must
  // still name drive D: and TLY_DRIVE_D in capitals.
  const DriveCase cases[] = {
      {ErrorTable::kGenerator,
       15,
       "C:\\RA\\CONFIG.RA",
       {"tly: Invalid driveletter specified! (C:\\RA\\CONFIG.RA)",
        "tly: drive C: is not mapped to a host folder; set TLY_DRIVE_C to the folder that "
        "stands for it, e.g. TLY_DRIVE_C=/srv/dosemu/c"}},
      {ErrorTable::kEditor,
       15,
       "d:TLY.CFG",
       {"tlycfg: Invalid driveletter specified! (d:TLY.CFG)",
        "tlycfg: drive D: is not mapped to a host folder; set TLY_DRIVE_D to the folder that "
        "stands for it, e.g. TLY_DRIVE_D=/srv/dosemu/d"}},
      // Another error on a drive path, and error 15 on a path without a drive, need no hint.
      {ErrorTable::kGenerator, 5, "C:\\RA\\CONFIG.RA", {"tly: Access denied! (C:\\RA\\CONFIG.RA)"}},
      {ErrorTable::kGenerator,
       15,
       "/srv/bbs/",
       {"tly: Invalid driveletter specified! (/srv/bbs/)"}},
  };
  for (const DriveCase& c : cases) {
    for (bool full_screen : {true, false}) {
      SCOPED_TRACE(std::string(c.path) + (full_screen ? " on a terminal" : " without one"));
      Screen screen;
      ScriptedTerminal terminal(full_screen);
      // The full-screen run needs this Enter to get past the box before its error lines are
      // written.
      terminal.AddKeys({key::kEnter});
      ShowErrorBox(screen, terminal, c.table, FileFault::ErrorBox(c.error, c.path));
      EXPECT_EQ(terminal.ErrorLines(), c.lines);
    }
  }
}

// Once the input reports that no key can come, waiting on for Enter would never finish. 'q' is
// skipped, kNone ends the wait, and both are used up.
TEST(ErrorBox, EndsTheWaitWhenNoKeyCanCome) {
  Screen screen;
  ScriptedTerminal terminal(true);
  terminal.AddKeys({'q', key::kNone});
  ShowErrorBox(screen, terminal, ErrorTable::kGenerator, FileFault::ErrorBox(3, "/srv/bbs/"));
  EXPECT_EQ(terminal.KeysLeft(), 0u);
}

TEST(ErrorBox, WithoutATerminalWritesOneLineNamingProgramErrorAndFile) {
  for (bool keyboard : {false, true}) {
    SCOPED_TRACE(keyboard ? "with a keyboard" : "without a keyboard");
    Screen screen;
    ScriptedTerminal terminal(false);
    terminal.SetKeyboard(keyboard);
    // With a keyboard, 'x' is skipped, Enter ends the wait and 'y' remains, which gives the count
    // of 1 below.
    if (keyboard) terminal.AddKeys({'x', key::kEnter, 'y'});
    ShowErrorBox(screen, terminal, ErrorTable::kGenerator,
                 FileFault::ErrorBox(2, "/srv/bbs/msgbase/USERS.BBS"));
    EXPECT_EQ(terminal.Bells(), 1);
    EXPECT_EQ(terminal.ErrorLines(),
              (std::vector<std::string>{"tly: File Not Found! (/srv/bbs/msgbase/USERS.BBS)"}));
    // The message belongs among the error lines alone, and no screen may be presented, since there
    // is nowhere to draw the box.
    EXPECT_TRUE(terminal.Lines().empty());
    EXPECT_EQ(terminal.Presents(), 0);
    // It waits for Enter only when there is a keyboard to press it on.
    EXPECT_EQ(terminal.KeysLeft(), keyboard ? 1u : 0u);
  }
}

TEST(PlainErrorLine, NamesTheProgramTheTableTextAndThePathWithOneKindOfSeparator) {
  // Separators are unified by the kind of path: the drive path keeps its backslashes, while the
  // Linux one gets slashes throughout. An empty path drops the parentheses as well.
  struct Case {
    ErrorTable table;
    int error;
    std::string path, line;
  } cases[] = {
      {ErrorTable::kGenerator, 2, "/srv/bbs/msgbase/USERS.BBS",
       "tly: File Not Found! (/srv/bbs/msgbase/USERS.BBS)"},
      {ErrorTable::kGenerator, 5, "/srv/bbs/txt/", "tly: Access denied! (/srv/bbs/txt/)"},
      {ErrorTable::kGenerator, 4, "/srv/bbs/CONFIG.RA",
       "tly: Unknow Error #4! (/srv/bbs/CONFIG.RA)"},
      // The "\\" a DOS rule appended to a Linux folder reads as "/".
      {ErrorTable::kGenerator, 3, "/srv/bbs/msgbase\\MSGINFO.BBS",
       "tly: Can't find directory! (/srv/bbs/msgbase/MSGINFO.BBS)"},
      {ErrorTable::kGenerator, 15, "D:\\RA\\CONFIG.RA",
       "tly: Invalid driveletter specified! (D:\\RA\\CONFIG.RA)"},
      {ErrorTable::kEditor, 150, "/work/TLY.CFG",
       "tlycfg: Disk is write protected! (/work/TLY.CFG)"},
      {ErrorTable::kEditor, 2, "TLY.CFG", "tlycfg: Unknow Error! (TLY.CFG)"},
      {ErrorTable::kGenerator, 100, "", "tly: Disk read error!"},
  };
  for (const Case& c : cases) EXPECT_EQ(PlainErrorLine(c.table, c.error, c.path), c.line);
}

}  // namespace
}  // namespace tly
