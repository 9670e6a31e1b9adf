// The built generator as a sysop meets it: in a terminal (a pseudo-terminal read back through
// a terminal emulator) and with its output going to a pipe, on a board in a real folder.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "generator/run.h"
#include "os/host_file_system.h"
#include "os/open_terminal.h"
#include "os/system_environment.h"
#include "os/terminal.h"
#include "testing/fake_clock.h"
#include "tests/board_fixture.h"
#include "tests/process_runner.h"
#include "tests/pty_session.h"
#include "tests/temp_folder.h"

namespace tly {
namespace {

namespace fs = std::filesystem;
using testing::PtySession;
using testing::RunPiped;
using testing::TempFolder;

const std::string kSquare = "\xE2\x96\xA0";  // "■" in UTF-8

using fixture::SmallBoard;

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::vector<std::string> StatusLines(const std::string& out) {
  std::vector<std::string> status;
  for (const std::string& line : SplitLines(out)) {
    if (line.starts_with(kSquare)) status.push_back(line);
  }
  return status;
}

// The characters of `length` columns from (column, row), as UTF-8.
std::string CellsText(PtySession& session, int column, int row, int length) {
  std::string text;
  for (int c = column; c < column + length; ++c) text += session.CellAt(c, row).text;
  return text;
}

PtySession::Options InTerminal(const TempFolder& folder, std::vector<std::string> parameters) {
  PtySession::Options options;
  options.argv = {TLY_BIN};
  options.argv.insert(options.argv.end(), parameters.begin(), parameters.end());
  options.cwd = folder.path().string();
  return options;
}

// The generator's run as the program runs it, in a child on the terminal, with a fake clock:
// the title screen's three seconds pass at once.
PtySession::Options RunInTerminal(const TempFolder& folder, std::vector<std::string> parameters,
                                  int rows = 25) {
  PtySession::Options options;
  options.body = [parameters] {
    FakeClock clock({2026, 12, 24}, {21, 30, 0});
    SystemEnvironment environment;
    HostFileSystem files(environment);
    std::unique_ptr<Terminal> terminal = OpenTerminal();
    const int code = RunGenerator(parameters, *terminal, clock, files);
    terminal->Close();
    return code;
  };
  options.cwd = folder.path().string();
  options.rows = rows;
  return options;
}

TEST(TlyInTerminal, LeavesTheHelpScreenVisibleAfterItEnds) {
  TempFolder folder;
  PtySession session(InTerminal(folder, {}));
  ASSERT_EQ(session.WaitForExit(), 0);
  EXPECT_EQ(session.CellAt(1, 1).text, "\xE2\x95\x92");  // ╒
  EXPECT_EQ(session.CellAt(1, 1).fg, 14);
  EXPECT_EQ(session.CellAt(8, 2).text, "\xE2\x96\x88");  // the ramp's full block
  EXPECT_EQ(session.CellAt(8, 2).fg, 4);
  EXPECT_EQ(CellsText(session, 16, 2, 40), "RA<tm> Tallyboard - Help! - Release 1.00");
  EXPECT_EQ(session.CellAt(16, 2).fg, 12);
  EXPECT_EQ(CellsText(session, 3, 6, 1 + 32), kSquare + " Usage: TYL <Configuration File>");
  EXPECT_EQ(session.CellAt(3, 6).fg, 11);
  EXPECT_EQ(session.CursorRow(), 8);
  EXPECT_EQ(session.CursorColumn(), 1);
}

TEST(TlyInTerminal, ShowsTheMissingConfigurationScreenAndEndsWithTwo) {
  TempFolder folder;
  PtySession session(InTerminal(folder, {"none.cfg"}));
  ASSERT_EQ(session.WaitForExit(), 2);
  EXPECT_EQ(CellsText(session, 12, 2, 48), "RA<tm> Tallyboard - Error Report! - Release 1.00");
  EXPECT_EQ(CellsText(session, 4, 6, 1 + 34), kSquare + " Configuration File doesn't exist!");
  EXPECT_EQ(session.CellAt(4, 6).fg, 12);
}

// At 80 x 25 and at 80 x 24, the usual window of terminal emulators: the panel's rows 1 to 24
// and the box are all on the terminal.
TEST(TlyInTerminal, TheErrorBoxWaitsForEnterAndEndsWithTheErrorNumber) {
  for (int rows : {25, 24}) {
    SCOPED_TRACE(rows);
    TempFolder folder;
    fixture::Board board = SmallBoard();
    fixture::WriteBoard(board, folder.path());
    fs::remove(folder.path() / "RA" / "CONFIG.RA");

    PtySession session(RunInTerminal(folder, {"tly.cfg"}, rows));
    ASSERT_TRUE(session.WaitForText("File Not Found!")) << session.RowText(12);
    // The box may reach the terminal in more than one write: wait for its last line too.
    ASSERT_TRUE(session.WaitForText("Press Enter to Abort!")) << session.RowText(15);
    EXPECT_EQ(CellsText(session, 32, 10, 14), " Error Report ");
    EXPECT_EQ(CellsText(session, 23, 12, 32), "        File Not Found!         ");
    EXPECT_EQ(session.CellAt(22, 10).text, "\xE2\x95\x94");  // ╔
    EXPECT_EQ(session.CellAt(22, 10).fg, 0);
    EXPECT_EQ(session.CellAt(22, 10).bg, 7);
    EXPECT_EQ(session.CellAt(31, 12).fg, 0);
    EXPECT_EQ(session.CellAt(31, 12).bg, 7);
    EXPECT_EQ(session.CellAt(29, 15).text, "P");
    EXPECT_EQ(session.CellAt(29, 15).fg, 12);
    EXPECT_EQ(session.CellAt(29, 15).bg, 0);
    EXPECT_EQ(session.CellAt(80, 24).text, "\xE2\x96\x92");  // the panel's last cell, ▒
    EXPECT_GE(session.Bells(), 1);

    // Other keys do not end the wait (the run's own tests count them); Enter does.
    session.Send("x \r");
    EXPECT_EQ(session.WaitForExit(), 2);
    // The box is gone; the status panel stays on the terminal, the error line that names the
    // file comes below it and the prompt below that. The panel's 24 rows and the two lines do
    // not fit: its top rows went up into the scrollback.
    const int up = rows == 24 ? 2 : 1;
    EXPECT_EQ(CellsText(session, 4, 4 - up, 1 + 27), kSquare + " Reading Configuration File");
    EXPECT_EQ(session.CellAt(40, 12 - up).text, "\xE2\x96\x92");  // ▒
    EXPECT_EQ(session.CellAt(40, 12 - up).fg, 3);
    EXPECT_EQ(session.CellAt(80, 24 - up).text, "\xE2\x96\x92");
    const std::string error_line = session.RowText(rows - 1);
    EXPECT_TRUE(error_line.starts_with("tly: File Not Found! (")) << error_line;
    EXPECT_NE(error_line.find("CONFIG.RA)"), std::string::npos) << error_line;
    EXPECT_EQ(session.CursorRow(), rows);
    EXPECT_EQ(session.CursorColumn(), 1);
  }
}

TEST(TlyInTerminal, ARunEndsWithDoneAndWritesTheScreens) {
  for (int rows : {25, 24}) {
    SCOPED_TRACE(rows);
    TempFolder folder;
    fixture::WriteBoard(SmallBoard(), folder.path());
    PtySession session(RunInTerminal(folder, {"tly.cfg"}, rows));
    ASSERT_EQ(session.WaitForExit(), 0);
    EXPECT_EQ(CellsText(session, 1, 1, 1 + 8), kSquare + " Done...");
    EXPECT_EQ(session.CellAt(1, 1).fg, 11);
    for (int row = 3; row <= rows; ++row) EXPECT_EQ(session.RowText(row), std::string(80, ' '));
    // The prompt comes on the line below "Done...".
    EXPECT_EQ(session.CursorRow(), 2);
    EXPECT_EQ(session.CursorColumn(), 1);
    EXPECT_TRUE(fs::exists(folder.path() / "SCREENS" / "TLY_ULKB.ASC"));
    EXPECT_TRUE(fs::exists(folder.path() / "SCREENS" / "TLY_SYST.AVT"));
  }
}

TEST(TlyPiped, WritesTheHelpAndMissingConfigurationScreensAsPlainLines) {
  TempFolder folder;
  struct Case {
    std::vector<std::string> argv;
    int exit_code;
    std::string out;
  };
  const Case cases[] = {
      {{TLY_BIN},
       0,
       "RA<tm> Tallyboard - Help! - Release 1.00\n" + kSquare +
           " Usage: TYL <Configuration File>\n"},
  };
  for (const Case& c : cases) {
    const testing::ProcessResult result = RunPiped(c.argv, {}, folder.path().string());
    EXPECT_EQ(result.exit_code, c.exit_code);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, "");
  }

  // A missing configuration is a failure like any other: one line on standard error naming
  // where the file was looked for.
  const testing::ProcessResult missing =
      RunPiped({TLY_BIN, "none.cfg", "more"}, {}, folder.path().string());
  EXPECT_EQ(missing.exit_code, 2);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err, "tly: Configuration File doesn't exist! (" +
                             fs::canonical(folder.path()).string() + "/none.cfg)\n");
}

TEST(TlyPiped, ARunPrintsItsStatusLinesInOrderWithoutWaitingOrEscapes) {
  TempFolder folder;
  fixture::WriteBoard(SmallBoard(), folder.path());
  // That no title screen is waited for in a pipe is the run's own test, on its fake clock.
  const testing::ProcessResult result = RunPiped({TLY_BIN, "tly.cfg"}, {}, folder.path().string());
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(StatusLines(result.out),
            (std::vector<std::string>{
                kSquare + " Reading Configuration File", kSquare + " Analyzing Message Base Files",
                kSquare + " Analizing Userbase File", kSquare + " Creating ASC/ANS/AVT Files!",
                kSquare + " Done..."}));
  EXPECT_TRUE(result.out.ends_with(kSquare + " Done...\n"));
  EXPECT_EQ(result.out.find('\x1b'), std::string::npos);
  EXPECT_EQ(result.err, "");
  EXPECT_TRUE(fs::exists(folder.path() / "SCREENS" / "TLY_AREA.ANS"));
}

TEST(TlyPiped, FindsTheConfigurationWhateverItsCaseAndTakesALongPathWhole) {
  TempFolder folder;
  fixture::Board board = SmallBoard();
  // A lower-case name on disk: the parameter is upper-cased, the lookup ignores case.
  board.config_file = "configurations of the weekly screens/weekly.cfg";
  fixture::WriteBoard(board, folder.path());
  const fs::path absolute = folder.path() / board.config_file;
  ASSERT_GT(absolute.string().size(), 30u);
  for (const std::string& parameter :
       {std::string("configurations of the weekly screens/weekly.cfg"),
        std::string("CONFIGURATIONS OF THE WEEKLY SCREENS/Weekly.Cfg"), absolute.string()}) {
    const testing::ProcessResult result =
        RunPiped({TLY_BIN, parameter}, {}, folder.path().string());
    EXPECT_EQ(result.exit_code, 0) << parameter << ": " << result.err;
    EXPECT_TRUE(result.out.ends_with(kSquare + " Done...\n")) << parameter;
  }
}

TEST(TlyPiped, AFileErrorPrintsItsMessageOnStandardErrorAndEndsWithItsNumber) {
  struct Case {
    const char* name;
    void (*arrange)(fixture::Board&, const fs::path&);
    int exit_code;
    std::string message;
    std::string where;  // under the board's folder, as the host names it
  };
  const Case cases[] = {
      {"CONFIG.RA missing",
       [](fixture::Board&, const fs::path& root) { fs::remove(root / "RA" / "CONFIG.RA"); }, 2,
       "File Not Found!", "RA/CONFIG.RA"},
      {"system folder missing",
       [](fixture::Board& board, const fs::path& root) {
         board.config.SystemDir = CountedString<30>("NOWHERE/");
         fixture::WriteHostFile(root / board.config_file, EncodeConfigRecord(board.config));
       },
       3, "Can't find directory!", "NOWHERE/CONFIG.RA"},
      {"MSGINFO.BBS missing",
       [](fixture::Board&, const fs::path& root) { fs::remove(root / "MSGBASE" / "MSGINFO.BBS"); },
       2, "File Not Found!", "MSGBASE/MSGINFO.BBS"},
      {"a folder in place of SYSINFO.BBS",
       [](fixture::Board&, const fs::path& root) {
         fs::remove(root / "RA" / "SYSINFO.BBS");
         fs::create_directory(root / "RA" / "SYSINFO.BBS");
       },
       5, "Access denied!", "RA/SYSINFO.BBS"},
      // A DOS folder in another case: the line names the host's folder with its own case.
      {"a DOS system folder, MESSAGES.RA missing",
       [](fixture::Board& board, const fs::path& root) {
         board.config.SystemDir = CountedString<30>("C:\\ra\\");
         fixture::WriteHostFile(root / board.config_file, EncodeConfigRecord(board.config));
         fs::remove(root / "RA" / "MESSAGES.RA");
       },
       2, "File Not Found!", "RA/MESSAGES.RA"},
      {"USERS.BBS missing",
       [](fixture::Board&, const fs::path& root) { fs::remove(root / "MSGBASE" / "USERS.BBS"); }, 2,
       "File Not Found!", "MSGBASE/USERS.BBS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    fixture::Board board = SmallBoard();
    fixture::WriteBoard(board, folder.path());
    c.arrange(board, folder.path());
    const std::string root = fs::canonical(folder.path()).string();
    // Standard input is not a terminal: the message is not waited on.
    const testing::ProcessResult result =
        RunPiped({TLY_BIN, "tly.cfg"}, {{"TLY_DRIVE_C", root}}, folder.path().string(), "\n");
    EXPECT_EQ(result.exit_code, c.exit_code);
    // One line, naming the program, what happened and the file.
    EXPECT_EQ(result.err, "tly: " + c.message + " (" + root + "/" + c.where + ")\n");
    EXPECT_TRUE(result.out.starts_with(kSquare + " Reading Configuration File\n"));
    EXPECT_EQ(result.out.find(kSquare + " Done..."), std::string::npos);
    EXPECT_EQ(result.out.find('\x1b'), std::string::npos);
    EXPECT_FALSE(fs::exists(folder.path() / "SCREENS" / "TLY_ULKB.ASC"));
  }
}

}  // namespace
}  // namespace tly
