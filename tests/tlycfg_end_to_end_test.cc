// The built editor as a sysop meets it: in a terminal (a pseudo-terminal read back through a
// terminal emulator), on a board in a real folder; then the generator on the file it wrote.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "editor/editor_run.h"
#include "os/host_file_system.h"
#include "os/open_terminal.h"
#include "os/system_environment.h"
#include "os/terminal.h"
#include "testing/fake_clock.h"
#include "tests/board_fixture.h"
#include "tests/editor_child.h"
#include "tests/process_runner.h"
#include "tests/pty_session.h"
#include "tests/temp_folder.h"

namespace tly {
namespace {

namespace fs = std::filesystem;
using testing::PtySession;
using testing::RunEditorOnFakeClock;
using testing::RunPiped;

const std::string kSquare = "\xE2\x96\xA0";  // "■" in UTF-8
const std::string kF10 = "\x1b[21~";
const std::string kCtrlX = "\x18";

// Directly under /tmp, so that the board's directories fit the configuration's 30 characters.
class ShortTempFolder : public testing::TempFolder {
 public:
  ShortTempFolder() : TempFolder("/tmp") {}
};

// A board whose CONFIG.RA names its own folders; no configuration file yet.
void WriteRaBoard(const ShortTempFolder& folder) {
  fixture::Board board;
  board.config = fixture::BoardConfig("Harbour Light BBS", folder.Dir("RA"), folder.Dir("MSGBASE"),
                                      folder.Dir("SCREENS"));
  board.ra_config.system_name = "Harbour Light BBS";
  board.ra_config.system_dir = (folder.path() / "RA").string();  // without its separator
  board.ra_config.msg_base_dir = folder.Dir("MSGBASE");
  board.ra_config.display_dir = folder.Dir("SCREENS");
  board.areas = {"General Chat"};
  board.msg_info.ActivePerArea[0] = 3;
  board.users.push_back({.UserName = "Ann Lee", .CallCount = 3, .UploadedKb = 120});
  fixture::WriteBoard(board, folder.path());
  fs::remove(folder.path() / board.config_file);
}

PtySession::Options Editor(const ShortTempFolder& folder) {
  PtySession::Options options;
  options.argv = {TLYCFG_BIN};
  options.env = {{"RA", (folder.path() / "RA").string()}};
  options.cwd = folder.path().string();
  return options;
}

// The editor's run as the program runs it, in a child on the terminal, with a fake clock: the
// title screen's three seconds pass at once.
PtySession::Options EditorRun(const ShortTempFolder& folder, int rows = 25) {
  PtySession::Options options = Editor(folder);
  options.argv.clear();
  options.body = RunEditorOnFakeClock;
  options.rows = rows;
  return options;
}

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The cells' characters from (column, row) on, as UTF-8.
std::string Cells(PtySession& session, int column, int row, int length) {
  std::string text;
  for (int i = 0; i < length; ++i) text += session.CellAt(column + i, row).text;
  return text;
}

std::string Counted(const std::vector<std::uint8_t>& b, std::size_t offset) {
  return std::string(b.begin() + offset + 1, b.begin() + offset + 1 + b[offset]);
}

void AcceptTheDefaults(int rows) {
  ShortTempFolder folder;
  WriteRaBoard(folder);
  PtySession session(EditorRun(folder, rows));
  ASSERT_TRUE(session.WaitForText("Enter the name of the Configuration File   : TLY.CFG"));
  EXPECT_EQ(Cells(session, 36, 5, 9), " Various ");
  EXPECT_EQ(session.CellAt(37, 5).fg, 12);
  EXPECT_EQ(Cells(session, 48, 12, 7), "TLY.CFG");
  EXPECT_EQ(session.CellAt(48, 12).fg, 0);
  EXPECT_EQ(session.CellAt(48, 12).bg, 7);
  EXPECT_EQ(session.CellAt(55, 12).text, "\xC2\xB7");  // the pad character, a centred dot

  session.Send(std::string(5, '\r'));  // name, BBS name, three encodings
  ASSERT_TRUE(session.WaitForText(" Directories "));
  session.Send(std::string(3, '\r'));
  ASSERT_TRUE(session.WaitForText(" Unwanted Users! "));
  session.Send(kF10);
  ASSERT_TRUE(session.WaitForText(" Statistic Screen Selection "));
  session.Send(std::string(8 * 3 + 3 * 2, '\r'));
  ASSERT_TRUE(session.WaitForText("SecLv Desciption                Time DLkb"));
  EXPECT_EQ(Cells(session, 18, 8, 41), "SecLv Desciption                Time DLkb");
  ASSERT_TRUE(session.WaitForText("\xE2\x95\x99"));  // the frame's last row, ╙ at (1, 24)
  EXPECT_EQ(session.CellAt(1, 24).text, "\xE2\x95\x99");
  EXPECT_EQ(session.CellAt(80, 24).text, "\xE2\x95\x9C");  // ╜
  session.Send(kCtrlX);                                    // the alternative to F10
  ASSERT_TRUE(session.WaitForText("Thanks for using the TLY -Package!"));
  ASSERT_EQ(session.WaitForExit(), 0);

  // The closing message stays on the terminal.
  EXPECT_EQ(Cells(session, 3, 6, 43), kSquare + " TLY Configuration File (TLY.CFG) Created.");
  EXPECT_EQ(session.CellAt(3, 6).fg, 11);
  EXPECT_EQ(Cells(session, 3, 7, 36), kSquare + " Thanks for using the TLY -Package!");
  // The cursor where the editor leaves it, (1, 10), below the closing message.
  EXPECT_EQ(session.CursorRow(), 10);
  EXPECT_EQ(session.CursorColumn(), 1);

  const std::vector<std::uint8_t> written = ReadBytes(folder.path() / "TLY.CFG");
  ASSERT_EQ(written.size(), 1279u);
  EXPECT_EQ(Counted(written, 0), "Harbour Light BBS");
  // Linux paths keep their case (the folder's name has lower-case letters).
  EXPECT_EQ(Counted(written, 31), (folder.path() / "RA").string() + "\\");
  EXPECT_EQ(Counted(written, 62), folder.Dir("MSGBASE"));
  EXPECT_EQ(Counted(written, 93), folder.Dir("SCREENS"));

  const testing::ProcessResult tly = RunPiped({TLY_BIN, "TLY.CFG"}, {}, folder.path().string());
  EXPECT_EQ(tly.exit_code, 0) << tly.err;
  EXPECT_NE(tly.out.find(kSquare + " Done...\n"), std::string::npos) << tly.out;
  EXPECT_TRUE(fs::exists(folder.path() / "SCREENS" / "TLY_ULKB.ASC"));
}

// At 80 x 25 and at 80 x 24, the usual window of terminal emulators: the security screen's
// frame reaches row 24.
TEST(TlycfgInTerminal, AcceptingTheDefaultsWritesAFileThatTlyRuns) {
  for (int rows : {25, 24}) {
    SCOPED_TRACE(rows);
    AcceptTheDefaults(rows);
  }
}

TEST(TlycfgInTerminal, DosDirectoriesResolveThroughTheirMappedDrive) {
  ShortTempFolder folder;
  fixture::Board board;
  board.ra_config.system_name = "Dos Board";
  board.ra_config.system_dir = "C:\\RA";
  board.ra_config.msg_base_dir = "C:\\MSGBASE";
  board.ra_config.display_dir = "c:\\screens\\";
  // CONFIG.RA names the folders as a DOS installation does; on disk they lie under the folder
  // that stands for drive C.
  board.config = fixture::BoardConfig("Dos Board", "RA/", "MSGBASE/", "SCREENS/");
  fixture::WriteBoard(board, folder.path());
  fs::remove(folder.path() / board.config_file);

  PtySession::Options options = EditorRun(folder);
  options.env = {{"RA", "C:\\RA"}, {"TLY_DRIVE_C", folder.path().string()}};
  PtySession session(options);
  ASSERT_TRUE(session.WaitForText("Enter the name of the Configuration File   : TLY.CFG"));
  session.Send(std::string(5 + 3, '\r') + kF10);
  ASSERT_TRUE(session.WaitForText(" Statistic Screen Selection "));
  session.Send(std::string(8 * 3 + 3 * 2, '\r'));
  ASSERT_TRUE(session.WaitForText("SecLv Desciption                Time DLkb"));
  session.Send(kF10);
  ASSERT_EQ(session.WaitForExit(), 0);

  const std::vector<std::uint8_t> written = ReadBytes(folder.path() / "TLY.CFG");
  ASSERT_EQ(written.size(), 1279u);
  EXPECT_EQ(Counted(written, 31), "C:\\RA\\");
  EXPECT_EQ(Counted(written, 62), "C:\\MSGBASE\\");
  EXPECT_EQ(Counted(written, 93), "C:\\SCREENS\\");

  const testing::ProcessResult tly = RunPiped(
      {TLY_BIN, "TLY.CFG"}, {{"TLY_DRIVE_C", folder.path().string()}}, folder.path().string());
  EXPECT_EQ(tly.exit_code, 0) << tly.err;
  EXPECT_NE(tly.out.find(kSquare + " Done...\n"), std::string::npos) << tly.out;
}

TEST(TlycfgInTerminal, EscCancelsAndWritesNothing) {
  ShortTempFolder folder;
  WriteRaBoard(folder);
  PtySession session(EditorRun(folder));
  ASSERT_TRUE(session.WaitForText("Enter the name of the Configuration File"));
  session.Send("\r\x1b");
  ASSERT_TRUE(session.WaitForText("<ESC> Pressed, Installation Procedure Canceled!"));
  ASSERT_EQ(session.WaitForExit(), 0);
  const testing::VtCell cell = session.CellAt(14, 6);
  EXPECT_EQ(cell.fg, 14);
  EXPECT_EQ(cell.bg, 1);
  EXPECT_TRUE(cell.blink);
  // The title band stays above the message, the cursor at (1, 8) below it.
  EXPECT_EQ(session.CellAt(1, 1).text, "\xE2\x95\x92");  // ╒
  EXPECT_EQ(session.CursorRow(), 8);
  EXPECT_EQ(session.CursorColumn(), 1);
  EXPECT_FALSE(fs::exists(folder.path() / "TLY.CFG"));
}

// The program itself, with its real title screen of about three seconds. Keys typed during
// the title are decoded as they arrive: an ESC, and a key well after it, are two keys (not
// Alt and a key), and the ESC ends the run at the first field, with no file.
TEST(TlycfgInTerminal, AnEscTypedDuringTheTitleEndsTheRunAtTheFirstField) {
  ShortTempFolder folder;
  WriteRaBoard(folder);
  PtySession session(Editor(folder));
  ASSERT_TRUE(session.WaitForText("TLY Configuration File Creater - Release 1.00"));
  EXPECT_EQ(session.CellAt(1, 1).fg, 4);
  session.Send("\x1b");
  // Counted from when the program took the ESC in, however late the machine let it: far
  // longer than the escape delay, and mostly within the title (a key after the title ends the
  // run the same way, the ESC coming first).
  ASSERT_TRUE(session.WaitUntilTypedIsRead());
  session.Pump(500);
  session.Send("x");
  ASSERT_TRUE(session.WaitForText("<ESC> Pressed, Installation Procedure Canceled!"))
      << session.RowText(12);
  ASSERT_EQ(session.WaitForExit(), 0);
  EXPECT_FALSE(fs::exists(folder.path() / "TLY.CFG"));
}

TEST(TlycfgInTerminal, LookupFailuresPrintTheirLineAndCode) {
  ShortTempFolder folder;
  WriteRaBoard(folder);
  struct Case {
    std::string ra;
    int code;
    std::string line;
  } cases[] = {
      {"", 1, kSquare + " ERROR: RA environment variable not found"},
      {"/nowhere", 2, kSquare + " ERROR: /nowhere/CONFIG.RA not found"},
  };
  for (const Case& c : cases) {
    PtySession::Options options = Editor(folder);
    options.env = {{"RA", c.ra}};
    PtySession session(options);
    EXPECT_EQ(session.WaitForExit(), c.code) << c.ra;
    EXPECT_TRUE(session.WaitForText(c.line, 100)) << c.ra << ": " << session.RowText(1);
  }
}

TEST(TlycfgPiped, WithoutATerminalItRefusesAndHelpStillWorks) {
  ShortTempFolder folder;
  WriteRaBoard(folder);
  const testing::ProcessResult refused =
      RunPiped({TLYCFG_BIN}, {{"RA", (folder.path() / "RA").string()}}, folder.path().string());
  EXPECT_EQ(refused.exit_code, 64);
  EXPECT_NE(refused.err.find("terminal"), std::string::npos);
  EXPECT_EQ(refused.out, "");
  EXPECT_FALSE(fs::exists(folder.path() / "TLY.CFG"));

  const testing::ProcessResult help = RunPiped({TLYCFG_BIN, "--help"}, {}, folder.path().string());
  EXPECT_EQ(help.exit_code, 0);
  for (const char* word : {"RA", "TLY_DRIVE_X", "F10", "Ctrl-X", "64"}) {
    EXPECT_NE(help.out.find(word), std::string::npos) << word;
  }
}

}  // namespace
}  // namespace tly
