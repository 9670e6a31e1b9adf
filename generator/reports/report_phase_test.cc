/*
 * Runs the whole report phase against an in-memory file system and a scripted terminal, then
 * checks the files, the console lines and the returned fault. The fixture holds a new
 * configuration with a few values set; tests narrow its selection and make bytes, or use a file
 * system told to fail at one step. Several failure tests first put old screens in the folder,
 * because what they check is which of those survive: all of them when the failure comes before the
 * first rename, fewer when it comes later. The last test stages single files without the phase.
 */
#include "generator/reports/report_phase.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "testing/memory_file_system.h"
#include "testing/scripted_terminal.h"
#include "viewer/screen_decoder.h"

namespace tly {
namespace {

// Written out here rather than taken from kScreens, so that a change to that table's order or
// texts shows as a failure. Labels keep the blanks that fill them to 22 characters.
struct Production {
  std::string stem, label, title;
};

// Production order, console labels and the titles that a new configuration gives as headers.
const Production kExpectedOrder[] = {
    {"TLY_AREA", "Most Active MSG Areas ", "Most Active Message Areas"},
    {"TLY_ULKB", "Best Uploaders (KB)   ", "Best Uploaders (KB)"},
    {"TLY_DLKB", "Best Downloaders (KB) ", "Best Downloaders (KB)"},
    {"TLY_ULTM", "Best Uploaders (Times)", "Best Uploaders (Times)"},
    {"TLY_DLTM", "Best Downloaders (TM) ", "Best Downloaders (Times)"},
    {"TLY_CALL", "Best Callers          ", "Best Callers (Times)"},
    {"TLY_MSGS", "Best Message Writers  ", "Best Message Writers"},
    {"TLY_LAST", "Last Users (Date/Time)", "Last Callers (Date/Time)"},
    {"TLY_FILE", "The File Report       ", "The File Report"},
    {"TLY_SYST", "The System Report     ", "The System Report"},
    {"TLY_SECL", "The Security Report   ", "The Security Report"},
};

// For a string of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole string
// is erased.
std::string Trimmed(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// The fault a failed phase returns, every field of it.
void ExpectFault(const FileFault& fault, FileFault::Kind kind, int error, const std::string& path) {
  EXPECT_EQ(fault.kind, kind);
  EXPECT_EQ(fault.error, error);
  EXPECT_EQ(fault.path, path);
}

class ReportPhaseTest : public testing::Test {
 protected:
  // ScreenDir ends in a separator because the phase appends the file name to it as it stands. The
  // name line and the tables are set up from the configuration, so they come after it.
  ReportPhaseTest() {
    run.config = NewConfigRecord();
    run.config.BbsName.Assign("Harbour Light");
    run.config.ScreenDir.Assign("/BBS/SCREENS/");
    run.BbsNameLine = MakeBbsNameLine(run.config);
    run.tables.ClearAll(run.config);
    run.totals.UserCount = 3;
    files.AddDirectory("/BBS/SCREENS");
  }
  std::string File(const std::string& name) const {
    const std::vector<std::uint8_t> bytes = files.FileBytes("/BBS/SCREENS/" + name);
    return std::string(bytes.begin(), bytes.end());
  }

  RunState run;
  MemoryFileSystem files;
  ScriptedTerminal plain{false};
  GeneratorConsole console{plain};
};

TEST_F(ReportPhaseTest, EachScreenShowsItsWholeLabelInRedWhileItsFilesAreWritten) {
  for (const Production& p : kExpectedOrder) {
    SCOPED_TRACE(p.stem);
    ASSERT_EQ(p.label.size(), 22u);
    MemoryFileSystem screen_files;
    screen_files.AddDirectory("/BBS/SCREENS");
    ScriptedTerminal full{true};
    GeneratorConsole full_console{full};
    run.config.Selected.fill(0);
    // The expected list has no selection index, so it is looked up by stem; with the others at 0,
    // this screen alone is written.
    for (const ScreenInfo& info : kScreens) {
      if (info.stem == p.stem) run.config.Selected[info.selected_index] = 1;
    }
    EXPECT_FALSE(RunReportPhase(run, screen_files, full_console));
    EXPECT_TRUE(screen_files.HasFile("/BBS/SCREENS/" + p.stem + ".ASC"));
    const Screen& s = full.Presented();
    EXPECT_EQ(s.Text(10, 11, 22), p.label);
    for (int c = 10; c < 32; ++c) EXPECT_EQ(s.At(c, 11).attr, Attr(4, 0)) << c;
  }
}

TEST_F(ReportPhaseTest, EverySelectedScreenInEveryEncodingInOrder) {
  EXPECT_FALSE(RunReportPhase(run, files, console));
  std::vector<std::string> expected_lines;
  for (const Production& p : kExpectedOrder) {
    // One line for each screen, although it has three files: the phase shows the label before it
    // goes through the encodings.
    expected_lines.push_back(Trimmed(p.label));
    for (const char* ext : {".ASC", ".ANS", ".AVT"}) {
      const std::string file = File(p.stem + ext);
      ASSERT_FALSE(file.empty()) << p.stem << ext;
      // Each file is its own report: the title line carries the screen's header.
      const Screen shown = ScreenAtPause(file, CodesForName(ext));
      // Column 3 of row 2: the top border is row 1, and the left border and a blank come before
      // the header.
      EXPECT_EQ(shown.Text(3, 2, static_cast<int>(p.title.size())), p.title) << p.stem << ext;
    }
    // The first bytes tell the encodings apart. ASC starts with the corner of the box, the other
    // two with two control bytes and then a colour code of their own, \x1b for ANS and \x16 for
    // AVT.
    EXPECT_EQ(File(p.stem + ".ASC").substr(0, 1), "\xd5");
    EXPECT_EQ(File(p.stem + ".ANS").substr(0, 3), "\x05\x0c\x1b");
    EXPECT_EQ(File(p.stem + ".AVT").substr(0, 3), "\x05\x0c\x16");
  }
  EXPECT_EQ(plain.Lines(), expected_lines);
}

// kSyst is selected first here, yet kUlkb comes first on the console, because the phase follows
// the order of kScreens. A make byte of 255 counts as yes, as the selection byte 2 does.
TEST_F(ReportPhaseTest, SelectionAndMakeBytes) {
  run.config.Selected.fill(0);
  run.config.Selected[Info(ScreenId::kSyst).selected_index] = 2;  // any non-zero value is yes
  run.config.Selected[Info(ScreenId::kUlkb).selected_index] = 1;
  run.config.MakeAsc = 0;
  run.config.MakeAns = 255;
  run.config.MakeAvt = 0;
  EXPECT_FALSE(RunReportPhase(run, files, console));
  EXPECT_EQ(plain.Lines(), (std::vector<std::string>{"Best Uploaders (KB)", "The System Report"}));
  EXPECT_FALSE(files.HasFile("/BBS/SCREENS/TLY_ULKB.ASC"));
  EXPECT_FALSE(files.HasFile("/BBS/SCREENS/TLY_ULKB.AVT"));
  EXPECT_TRUE(files.HasFile("/BBS/SCREENS/TLY_ULKB.ANS"));
  EXPECT_TRUE(files.HasFile("/BBS/SCREENS/TLY_SYST.ANS"));
  EXPECT_FALSE(files.HasFile("/BBS/SCREENS/TLY_AREA.ANS"));
}

// The phase shows a label before it looks at the make bytes, so all eleven appear. The commit that
// follows has no screens in it and must still succeed.
TEST_F(ReportPhaseTest, NoEncodingShowsTheLabelsAndWritesNothing) {
  run.config.MakeAsc = run.config.MakeAns = run.config.MakeAvt = 0;
  EXPECT_FALSE(RunReportPhase(run, files, console));
  ASSERT_EQ(plain.Lines().size(), std::size(kExpectedOrder));
  for (const Production& p : kExpectedOrder) {
    for (const char* ext : {".ASC", ".ANS", ".AVT"}) {
      EXPECT_FALSE(files.HasFile("/BBS/SCREENS/" + p.stem + ext));
    }
  }
}

// A full-screen terminal gets no plain lines. The row of encoding names must hold one marker,
// beside AVT, with none left beside ASC or ANS from the earlier files.
TEST_F(ReportPhaseTest, FullScreenShowsTheLabelInRedAndTheMarkerWithoutPlainLines) {
  ScriptedTerminal full{true};
  GeneratorConsole full_console{full};
  run.config.Selected.fill(0);
  run.config.Selected[Info(ScreenId::kFile).selected_index] = 1;
  EXPECT_FALSE(RunReportPhase(run, files, full_console));
  EXPECT_TRUE(full.Lines().empty());
  const Screen& s = full.Presented();
  EXPECT_EQ(s.Text(10, 11, 22), "The File Report       ");
  for (int c = 10; c < 32; ++c) EXPECT_EQ(s.At(c, 11).attr, Attr(4, 0));
  // The last file written was the AVT one.
  EXPECT_EQ(s.Text(6, 13, 28), "ASC         ANS       AVT \x0f ");
}

// The backslash that ends ScreenDir is all that stands between folder and file name. The second
// lookup uses slashes and small letters and must find its file too.
TEST_F(ReportPhaseTest, DosDirectoryTextsAreJoinedDirectly) {
  files.AddDrive('C');
  files.AddDirectory("C:\\RA\\TXT");
  run.config.ScreenDir.Assign("C:\\RA\\TXT\\");
  run.config.Selected.fill(0);
  run.config.Selected[Info(ScreenId::kSecl).selected_index] = 1;
  EXPECT_FALSE(RunReportPhase(run, files, console));
  EXPECT_TRUE(files.HasFile("C:\\RA\\TXT\\TLY_SECL.ASC"));
  EXPECT_TRUE(files.HasFile("C:/ra/txt/tly_secl.avt"));
}

// The phase returns at the first file it cannot stage, so the console shows one label. The fault
// gives the folder with its final slash.
TEST_F(ReportPhaseTest, MissingScreenDirectoryIsAnErrorBoxFaultBeforeAnyFile) {
  run.config.ScreenDir.Assign("/BBS/NOWHERE/");
  const FileFault fault = RunReportPhase(run, files, console);
  ExpectFault(fault, FileFault::Kind::kErrorBox, 3, "/BBS/NOWHERE/");
  // The fault comes at the close of the first report, under its label.
  EXPECT_EQ(plain.Lines(), std::vector<std::string>{"Most Active MSG Areas"});
  EXPECT_EQ(files.PendingTemporaries(), 0);
}

// Screens of an earlier run in the folder, one text each, to tell them from new ones.
void AddOldScreens(MemoryFileSystem& files) {
  for (const Production& p : kExpectedOrder) {
    for (const char* ext : {".ASC", ".ANS", ".AVT"}) {
      // Each text holds its own file's name, so a file moved into another's place would not pass
      // as old.
      files.AddFile("/BBS/SCREENS/" + p.stem + ext, "old " + p.stem + ext);
    }
  }
}

// Which screens hold their earlier text, in production order.
std::vector<std::string> OldScreens(const MemoryFileSystem& files) {
  std::vector<std::string> old;
  for (const Production& p : kExpectedOrder) {
    for (const char* ext : {".ASC", ".ANS", ".AVT"}) {
      const std::string name = p.stem + ext;
      const std::vector<std::uint8_t> bytes = files.FileBytes("/BBS/SCREENS/" + name);
      if (std::string(bytes.begin(), bytes.end()) == "old " + name) old.push_back(name);
    }
  }
  return old;
}

// The extensions come in the same order as in OldScreens, so the two lists can match only when the
// stems are given in production order.
std::vector<std::string> Names(std::initializer_list<const char*> stems) {
  std::vector<std::string> names;
  for (const char* stem : stems) {
    for (const char* ext : {".ASC", ".ANS", ".AVT"}) names.push_back(std::string(stem) + ext);
  }
  return names;
}

// A failure before the commit replaces no screen: the board never shows a mix of two runs.
// The fault is reported where it happened, with the failed screen's label on the console.
TEST_F(ReportPhaseTest, AScreenThatFailsBeforeTheCommitKeepsEveryPreviousScreen) {
  // At the failed create 22 files are already staged: three for each of the seven screens before
  // TLY_LAST, and its own ASC file. At the failed write there are 15, from five screens. None of
  // them may replace an old screen. The first fault names the folder, the second the file.
  struct Case {
    const char* name;
    std::function<void(MemoryFileSystem&)> arrange;
    FileFault::Kind kind;
    int error;
    std::string path;
    std::string label;
  };
  const std::string dir = "/BBS/SCREENS/";
  const Case cases[] = {
      {"create", [&](MemoryFileSystem& f) { f.FailCreate(dir + "TLY_LAST.ANS", 150); },
       FileFault::Kind::kErrorBox, 150, dir, "Last Users (Date/Time)"},
      {"write", [&](MemoryFileSystem& f) { f.FailWrite(dir + "TLY_CALL.ASC", 101); },
       FileFault::Kind::kRuntimeError, 101, dir + "TLY_CALL.ASC", "Best Callers"},
  };
  const std::vector<std::string> all =
      Names({"TLY_AREA", "TLY_ULKB", "TLY_DLKB", "TLY_ULTM", "TLY_DLTM", "TLY_CALL", "TLY_MSGS",
             "TLY_LAST", "TLY_FILE", "TLY_SYST", "TLY_SECL"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem board;
    board.AddDirectory("/BBS/SCREENS");
    AddOldScreens(board);
    c.arrange(board);
    ScriptedTerminal lines(false);
    GeneratorConsole quiet(lines);
    const FileFault fault = RunReportPhase(run, board, quiet);
    ExpectFault(fault, c.kind, c.error, c.path);
    EXPECT_EQ(lines.Lines().back(), c.label);
    EXPECT_EQ(OldScreens(board), all);
    EXPECT_EQ(board.PendingTemporaries(), 0);
  }
}

// Another run writing in the screen folder: this one waits its turn, or gives up.
TEST_F(ReportPhaseTest, WaitsForAnotherRunInTheScreenFolderOrGivesUp) {
  // The folder is held for five questions. The patient caller says yes to each and the phase then
  // goes on. The other says yes to the first two and no to the third, as 3 < 3 is false, and the
  // phase stops there with all 33 old files in place.
  for (const bool patient : {true, false}) {
    SCOPED_TRACE(patient ? "waits" : "gives up");
    MemoryFileSystem board;
    board.AddDirectory("/BBS/SCREENS");
    AddOldScreens(board);
    board.HoldFolder("/BBS/SCREENS", 5);
    int asked = 0;
    const FileFault fault = RunReportPhase(run, board, console, [&](std::string_view folder) {
      // The question names the folder without its final slash, while the fault below has it.
      EXPECT_EQ(folder, "/BBS/SCREENS");
      return ++asked < (patient ? 100 : 3);
    });
    if (patient) {
      EXPECT_FALSE(fault);
      EXPECT_EQ(asked, 5);
      EXPECT_TRUE(OldScreens(board).empty());
    } else {
      ExpectFault(fault, FileFault::Kind::kErrorBox, kFolderInUse, "/BBS/SCREENS/");
      EXPECT_EQ(asked, 3);
      EXPECT_EQ(OldScreens(board).size(), 33u);
    }
  }
}

TEST_F(ReportPhaseTest, FailuresWhileTheScreensArePutInPlace) {
  // In the rename case TLY_SECL.ANS is the 32nd file: ten screens of three and TLY_SECL.ASC make
  // 31 replaced. The phase adds a detail only when that count is above 0 and below the number
  // staged. The other two cases expect none, since a failed file sync has replaced nothing and a
  // failed folder sync comes when every new screen is in place.
  struct Case {
    const char* name;
    std::function<void(MemoryFileSystem&)> arrange;
    int error;
    std::string path;
    std::vector<std::string> old;  // the screens that keep their earlier text
    std::string detail = "";       // what the message adds
  };
  const std::string dir = "/BBS/SCREENS/";
  std::vector<std::string> all =
      Names({"TLY_AREA", "TLY_ULKB", "TLY_DLKB", "TLY_ULTM", "TLY_DLTM", "TLY_CALL", "TLY_MSGS",
             "TLY_LAST", "TLY_FILE", "TLY_SYST", "TLY_SECL"});
  const std::vector<Case> cases = {
      // Every file is synced before the first rename: a sync failure replaces none.
      {"sync", [&](MemoryFileSystem& f) { f.FailSync(dir + "TLY_SYST.AVT", 101); }, 101,
       dir + "TLY_SYST.AVT", all},
      // A rename failure keeps that file and those after it, and says how many went in.
      {"rename",
       [&](MemoryFileSystem& f) { f.FailRename(dir + "TLY_SECL.ANS", 5); },
       5,
       dir + "TLY_SECL.ANS",
       {"TLY_SECL.ANS", "TLY_SECL.AVT"},
       "31 of 33 files replaced, the others kept"},
      // The folder's sync comes after every rename.
      {"folder sync",
       [&](MemoryFileSystem& f) { f.FailFolderSync("/BBS/SCREENS", 100); },
       100,
       dir,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem board;
    board.AddDirectory("/BBS/SCREENS");
    AddOldScreens(board);
    c.arrange(board);
    const FileFault fault = RunReportPhase(run, board, console);
    ExpectFault(fault, FileFault::Kind::kRuntimeError, c.error, c.path);
    EXPECT_EQ(fault.detail, c.detail);
    EXPECT_EQ(OldScreens(board), c.old);
    // Files staged but not renamed must be cleared away too, such as the last two in the rename
    // case.
    EXPECT_EQ(board.PendingTemporaries(), 0);
  }
}

// A staged file that fails names where to look: the folder that refuses it, or the file when
// its folder takes files; a write after the create is a run-time fault. None leaves a
// temporary file, and an earlier file of the name stays.
TEST(StageOutputFile, NamesTheFolderOrTheFileTheFailureIsIn) {
  // `path` is the file asked for and `named` what the fault must point to; they differ only for
  // the missing folder.
  struct Case {
    const char* name;
    std::function<void(MemoryFileSystem&)> arrange;
    std::string path;
    FileFault::Kind kind;
    int error;
    std::string named;
  };
  const Case cases[] = {
      {"no such folder", [](MemoryFileSystem&) {}, "/NOWHERE/TLY_FILE.ASC",
       FileFault::Kind::kErrorBox, 3, "/NOWHERE/"},
      {"a folder in the file's place",
       [](MemoryFileSystem& f) { f.AddDirectory("/SCREENS/TLY_FILE.ASC"); },
       "/SCREENS/TLY_FILE.ASC", FileFault::Kind::kErrorBox, 5, "/SCREENS/TLY_FILE.ASC"},
      {"a failing write",
       [](MemoryFileSystem& f) {
         f.AddFile("/SCREENS/TLY_FILE.ASC", "old");
         f.FailWrite("/SCREENS/TLY_FILE.ASC", 101);
       },
       "/SCREENS/TLY_FILE.ASC", FileFault::Kind::kRuntimeError, 101, "/SCREENS/TLY_FILE.ASC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem files;
    files.AddDirectory("/SCREENS");
    c.arrange(files);
    // Noted before anything is staged, so that the last check applies to a file that was there
    // from the start.
    const bool had_file = files.HasFile(c.path);
    std::unique_ptr<ReplaceBatch> batch = files.BeginReplace();
    ExpectFault(StageOutputFile(*batch, c.path, "new"), c.kind, c.error, c.named);
    EXPECT_EQ(files.PendingTemporaries(), 0);
    // The failed file must have left the batch: the commit reports no error and the old text
    // stays, where a file still staged would replace it.
    EXPECT_FALSE(batch->Commit().error);
    if (had_file) {
      EXPECT_EQ(files.FileBytes(c.path), std::vector<std::uint8_t>({'o', 'l', 'd'}));
    }
  }
}

}  // namespace
}  // namespace tly
