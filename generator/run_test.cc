#include "generator/run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <new>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/config_record.h"
#include "common/error_messages.h"
#include "generator/generator_options.h"
#include "model/keys.h"
#include "testing/fake_clock.h"
#include "testing/memory_file_system.h"
#include "testing/scripted_terminal.h"

namespace tly {
namespace {

using Lines = std::vector<std::string>;

constexpr const char* kConfigPath = "/bbs/tly.cfg";

// A terminal that keeps every screen it was shown, with the clock time slept until then.
class RecordingTerminal : public ScriptedTerminal {
 public:
  RecordingTerminal(bool full_screen, const FakeClock& clock)
      : ScriptedTerminal(full_screen), clock_(clock) {}
  void Present(const Screen& screen) override {
    shown_.push_back(screen);
    slept_at_show_.push_back(clock_.SleptMilliseconds());
    ScriptedTerminal::Present(screen);
  }
  const std::vector<Screen>& Shown() const { return shown_; }
  const std::vector<std::int64_t>& SleptAtShow() const { return slept_at_show_; }

 private:
  const FakeClock& clock_;
  std::vector<Screen> shown_;
  std::vector<std::int64_t> slept_at_show_;
};

// A file system that fails in a way no DOS error number describes: opening the path throws.
class ThrowingFileSystem : public FileSystem {
 public:
  ThrowingFileSystem(FileSystem& inner, std::string path_end, std::function<void()> thrower)
      : inner_(inner), path_end_(std::move(path_end)), thrower_(std::move(thrower)) {}
  OpenResult OpenRead(std::string_view path, Share share) override {
    if (path.ends_with(path_end_)) thrower_();
    return inner_.OpenRead(path, share);
  }
  bool Exists(std::string_view path) override { return inner_.Exists(path); }
  std::unique_ptr<ReplaceBatch> BeginReplace(TurnWait wait) override {
    return inner_.BeginReplace(std::move(wait));
  }
  std::string CurrentDirectory() override { return inner_.CurrentDirectory(); }
  int ChangeDirectory(std::string_view path) override { return inner_.ChangeDirectory(path); }

 private:
  FileSystem& inner_;
  std::string path_end_;
  std::function<void()> thrower_;
};

// The smallest board a run gets through: the configuration file and the RemoteAccess files,
// every one of them empty or zero, and an empty screen folder.
struct Board {
  MemoryFileSystem files;
  ConfigRecord config = NewConfigRecord();

  Board() {
    config.BbsName = CountedString<30>("Test Board");
    config.SystemDir = CountedString<30>("/ra/");
    config.MsgBaseDir = CountedString<30>("/ra/msgbase/");
    config.ScreenDir = CountedString<30>("/ra/screens/");
    WriteConfig();
    files.AddFile("/ra/CONFIG.RA", std::vector<std::uint8_t>(3186));
    files.AddFile("/ra/MESSAGES.RA", std::vector<std::uint8_t>{});
    files.AddFile("/ra/SYSINFO.BBS", std::vector<std::uint8_t>(168));
    files.AddFile("/ra/msgbase/MSGINFO.BBS", std::vector<std::uint8_t>(406));
    files.AddFile("/ra/msgbase/USERS.BBS", std::vector<std::uint8_t>{});
    files.AddDirectory("/ra/screens");
  }
  void WriteConfig(std::size_t bytes = kConfigRecordSize) {
    const auto record = EncodeConfigRecord(config);
    files.AddFile(kConfigPath, std::vector<std::uint8_t>(record.begin(), record.begin() + bytes));
  }
};

struct GeneratorRun {
  FakeClock clock{{1995, 6, 30}, {10, 0, 0}};
  RecordingTerminal terminal;
  int code = -1;

  explicit GeneratorRun(bool full_screen) : terminal(full_screen, clock) {}
  GeneratorRun& Go(const std::vector<std::string>& parameters, FileSystem& files) {
    code = RunGenerator(parameters, terminal, clock, files);
    return *this;
  }
};

// The lines that begin with "■", the marks of the status lines.
Lines StatusLines(const Lines& lines) {
  Lines out;
  for (const std::string& l : lines) {
    if (!l.empty() && l[0] == '\xFE') out.push_back(l);
  }
  return out;
}

bool Contains(const Lines& lines, std::string_view line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Whether a row of the screen begins with the run-time library's line for the number.
bool HasRuntimeErrorLine(const Screen& screen, int number) {
  const std::string line = "Runtime error " + std::to_string(number);
  for (int row = 1; row <= 25; ++row) {
    const std::string text = screen.Text(1, row, 80);
    if (text.starts_with(line) && !std::isdigit(static_cast<unsigned char>(text[line.size()]))) {
      return true;
    }
  }
  return false;
}

TEST(ConfigFileName, UpperCasesTheLettersAToZAndKeepsTheNameWhole) {
  const std::string long_name = "/srv/bbs/configurations/for-the-weekly-screens/tly.cfg";
  std::string long_upper = long_name;
  std::transform(long_upper.begin(), long_upper.end(), long_upper.begin(), ::toupper);
  const std::pair<std::string, std::string> cases[] = {
      {"tly.cfg", "TLY.CFG"},
      {"Tly.Cfg", "TLY.CFG"},
      {"c:\\ra\\weekly.cfg", "C:\\RA\\WEEKLY.CFG"},
      {"\xE4h-\x84z.cfg", "\xE4H-\x84Z.CFG"},  // only a to z change
      {long_name, long_upper},                 // longer than 30: not cut
  };
  for (const auto& [parameter, name] : cases) EXPECT_EQ(ConfigFileName(parameter), name);
}

TEST(RunGenerator, WithoutAParameterShowsTheHelpScreenAndEndsWithZero) {
  Board board;
  GeneratorRun full(true);
  EXPECT_EQ(full.Go({}, board.files).code, 0);
  const Screen& shown = full.terminal.Presented();
  EXPECT_EQ(shown.Text(16, 2, 40), "RA<tm> Tallyboard - Help! - Release 1.00");
  EXPECT_EQ(shown.Text(3, 6, 33), "\xFE Usage: TYL <Configuration File>");
  EXPECT_EQ(shown.At(1, 1).ch, 0xD5);
  EXPECT_EQ(shown.CursorColumn(), 1);
  EXPECT_EQ(shown.CursorRow(), 8);
  EXPECT_EQ(full.clock.SleptMilliseconds(), 0);
  EXPECT_EQ(board.files.Opens(), 0);

  GeneratorRun plain(false);
  EXPECT_EQ(plain.Go({}, board.files).code, 0);
  EXPECT_EQ(plain.terminal.Lines(), (Lines{"RA<tm> Tallyboard - Help! - Release 1.00",
                                           "\xFE Usage: TYL <Configuration File>"}));
  EXPECT_EQ(plain.terminal.Presents(), 0);
}

TEST(RunGenerator, AMissingConfigurationFileShowsItsScreenAndEndsWithTwo) {
  struct MissingCase {
    std::string parameter;
    Lines error_lines;  // without a terminal, and on one below the screen once it is left
  };
  const MissingCase cases[] = {
      {"/bbs/other.cfg", {"tly: Configuration File doesn't exist! (/bbs/other.cfg)"}},
      {"/nowhere/tly.cfg", {"tly: Configuration File doesn't exist! (/nowhere/tly.cfg)"}},
      {"", {"tly: Configuration File doesn't exist!"}},
      // A drive without its host folder: the variable to set is named.
      {"c:\\ra\\tly.cfg",
       {"tly: Configuration File doesn't exist! (c:\\ra\\tly.cfg)",
        "tly: drive C: is not mapped to a host folder; set TLY_DRIVE_C to the folder that "
        "stands for it, e.g. TLY_DRIVE_C=/srv/dosemu/c"}},
  };
  for (const MissingCase& c : cases) {
    SCOPED_TRACE("parameter \"" + c.parameter + "\"");
    Board board;
    GeneratorRun full(true);
    EXPECT_EQ(full.Go({c.parameter}, board.files).code, 2);
    const Screen& shown = full.terminal.Presented();
    EXPECT_EQ(shown.Text(12, 2, 48), "RA<tm> Tallyboard - Error Report! - Release 1.00");
    EXPECT_EQ(shown.Text(4, 6, 35), "\xFE Configuration File doesn't exist!");
    EXPECT_EQ(shown.At(4, 6).attr, Attr(12, 0));
    EXPECT_EQ(shown.CursorRow(), 8);
    EXPECT_EQ(shown.CursorColumn(), 1);
    EXPECT_EQ(full.clock.SleptMilliseconds(), 0);
    EXPECT_EQ(board.files.Opens(), 0);
    EXPECT_EQ(full.terminal.ErrorLines(), c.error_lines);

    // Without a terminal: the same lines on standard error, naming the file as it was given.
    GeneratorRun plain(false);
    EXPECT_EQ(plain.Go({c.parameter}, board.files).code, 2);
    EXPECT_TRUE(plain.terminal.Lines().empty());
    EXPECT_EQ(plain.terminal.ErrorLines(), c.error_lines);
  }
}

TEST(RunGenerator, FullScreenShowsTheTitleForThreeSecondsThenThePanelAndItsStatusLines) {
  Board board;
  GeneratorRun run(true);
  ASSERT_EQ(run.Go({kConfigPath}, board.files).code, 0);
  const std::vector<Screen>& shown = run.terminal.Shown();
  ASSERT_GE(shown.size(), 3u);

  // First the title screen, before any waiting; the next screen only after three seconds.
  EXPECT_EQ(shown[0].Text(1, 1, 42), "RemoteAccess<tm> Tallyboard - Release 1.00");
  EXPECT_EQ(run.terminal.SleptAtShow()[0], 0);
  EXPECT_GE(run.terminal.SleptAtShow()[1], 3000);
  EXPECT_LT(run.terminal.SleptAtShow()[1], 3100);
  // Keys typed during the title are taken in as they arrive, for the error box's wait.
  EXPECT_GE(run.terminal.Takes(), 100);
  EXPECT_EQ(shown[1].At(1, 1), (Cell{0xB1, Attr(3, 0)}));  // the status panel

  // The screen as it stands once the report phase is announced, before any report is made.
  const auto announced = std::find_if(shown.begin(), shown.end(), [](const Screen& s) {
    return s.Text(6, 13, 26) == "ASC        ANS       AVT  ";
  });
  ASSERT_NE(announced, shown.end());
  const Screen& panel = *announced;
  struct Expected {
    int column, row;
    std::string_view text;
  };
  for (const Expected& e :
       {Expected{4, 4, "\xFE Reading Configuration File"},
        Expected{4, 6, "\xFE Analyzing Message Base Files"},
        Expected{4, 7, "\xFE Analizing Userbase File"},
        Expected{4, 10, "\xFE Creating ASC/ANS/AVT Files!"}, Expected{6, 11, "\xC0\xC4\x10 "},
        Expected{6, 13, "ASC        ANS       AVT  "}}) {
    SCOPED_TRACE(std::string(e.text));
    EXPECT_EQ(panel.Text(e.column, e.row, static_cast<int>(e.text.size())), e.text);
    for (int i = 0; i < static_cast<int>(e.text.size()); ++i) {
      EXPECT_EQ(panel.At(e.column + i, e.row).attr, Attr(11, 0));
    }
  }
  EXPECT_EQ(panel.Text(3, 19, 32), std::string(32, ' '));  // no DESQview line

  // The end: a cleared screen with "■ Done..." on row 1 and the cursor below it.
  const Screen& done = shown.back();
  EXPECT_EQ(done.Text(1, 1, 9), "\xFE Done...");
  EXPECT_EQ(done.At(1, 1).attr, Attr(11, 0));
  EXPECT_EQ(done.Text(10, 1, 71), std::string(71, ' '));
  for (int row = 2; row <= 25; ++row) EXPECT_EQ(done.RowText(row), std::string(80, ' '));
  EXPECT_EQ(done.CursorRow(), 2);
  EXPECT_EQ(done.CursorColumn(), 1);
  EXPECT_EQ(board.files.OpenFiles(), 0);
}

// Another run writing in the screen folder: the panel says so on row 15 and the run waits on
// its clock, a tenth of a second a turn, then writes its screens as usual.
TEST(RunGenerator, WaitsForAnotherRunInTheScreenFolderAndSaysSo) {
  Board board;
  board.files.HoldFolder("/ra/screens", 20);
  GeneratorRun run(true);
  ASSERT_EQ(run.Go({kConfigPath}, board.files).code, 0);
  const std::vector<Screen>& shown = run.terminal.Shown();
  const auto waiting = std::find_if(shown.begin(), shown.end(), [](const Screen& s) {
    return s.Text(4, 15, 28) == "\xFE Waiting for another run...";
  });
  ASSERT_NE(waiting, shown.end());
  for (int i = 0; i < 28; ++i) EXPECT_EQ(waiting->At(4 + i, 15).attr, Attr(11, 0));
  // The title's three seconds, then twenty turns.
  EXPECT_GE(run.clock.SleptMilliseconds(), 3000 + 20 * 100);
  EXPECT_LT(run.clock.SleptMilliseconds(), 3100 + 20 * 100);
  EXPECT_FALSE(board.files.FileBytes("/ra/screens/TLY_AREA.ASC").empty());
  EXPECT_EQ(shown.back().Text(1, 1, 9), "\xFE Done...");
}

TEST(RunGenerator, PlainModePrintsTheStatusLinesInOrderWithoutWaitingOrDrawing) {
  Board board;
  GeneratorRun run(false);
  ASSERT_EQ(run.Go({kConfigPath, "ignored", "also ignored"}, board.files).code, 0);
  const Lines& lines = run.terminal.Lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "\xFE Reading Configuration File");
  EXPECT_EQ(lines.back(), "\xFE Done...");
  EXPECT_EQ(
      StatusLines(lines),
      (Lines{"\xFE Reading Configuration File", "\xFE Analyzing Message Base Files",
             "\xFE Analizing Userbase File", "\xFE Creating ASC/ANS/AVT Files!", "\xFE Done..."}));
  EXPECT_FALSE(Contains(lines, "ASC        ANS       AVT"));
  for (const std::string& l : lines) EXPECT_EQ(l.find("DESQview"), std::string::npos);
  EXPECT_EQ(run.terminal.Presents(), 0);
  EXPECT_TRUE(run.terminal.ErrorLines().empty());
  EXPECT_EQ(run.clock.SleptMilliseconds(), 0);
}

TEST(RunGenerator, TakesALongConfigurationNameWholeAndAShortFileAsZeroPadded) {
  Board board;
  const std::string long_name = "/bbs/configurations-of-the-weekly-screens/tly.cfg";
  const auto record = EncodeConfigRecord(board.config);
  // Only the name and the three directories: every flag behind them reads as zero.
  board.files.AddFile(long_name, std::vector<std::uint8_t>(record.begin(), record.begin() + 124));
  GeneratorRun run(false);
  EXPECT_EQ(run.Go({long_name}, board.files).code, 0);
  EXPECT_EQ(run.terminal.Lines().back(), "\xFE Done...");
  EXPECT_TRUE(run.terminal.ErrorLines().empty());
}

TEST(RunGenerator, WithEveryScreenOffStillReadsEveryFileAndWritesNone) {
  Board board;
  board.config.Selected.fill(0);
  board.WriteConfig();
  GeneratorRun run(false);
  ASSERT_EQ(run.Go({kConfigPath}, board.files).code, 0);
  EXPECT_EQ(
      run.terminal.Lines(),
      (Lines{"\xFE Reading Configuration File", "\xFE Analyzing Message Base Files",
             "\xFE Analizing Userbase File", "\xFE Creating ASC/ANS/AVT Files!", "\xFE Done..."}));
  // The configuration file, CONFIG.RA, MESSAGES.RA, MSGINFO.BBS, SYSINFO.BBS and USERS.BBS.
  EXPECT_EQ(board.files.Opens(), 6);
  for (const ScreenInfo& screen : kScreens) {
    for (const char* extension : {".ASC", ".ANS", ".AVT"}) {
      EXPECT_FALSE(board.files.HasFile("/ra/screens/" + std::string(screen.stem) + extension))
          << screen.stem << extension;
    }
  }
}

// --json puts the run's figures beside the screens, at the time the run began in local time.
// Its file goes in place with the screens: a screen that fails leaves it as it was, and a file
// that cannot be made fails the run as a screen would.
TEST(RunGenerator, WithJsonWritesTheFiguresWithTheScreens) {
  const std::string figures = "/www/figures.json";
  {
    Board board;
    board.files.AddDirectory("/www");
    GeneratorRun run(false);
    run.clock.SetUtcOffset(-300);
    ASSERT_EQ(run.Go({"--json", figures, kConfigPath}, board.files).code, 0);
    const std::vector<std::uint8_t> bytes = board.files.FileBytes(figures);
    const nlohmann::json doc = nlohmann::json::parse(bytes.begin(), bytes.end());
    EXPECT_EQ(doc["board"], "Test Board");
    EXPECT_EQ(doc["made"], "1995-06-30T10:00:00-05:00");
    EXPECT_TRUE(board.files.HasFile("/ra/screens/TLY_SECL.AVT"));
  }
  {
    Board board;  // no folder /www
    GeneratorRun run(false);
    run.terminal.SetKeyboard(false);
    EXPECT_EQ(run.Go({"--json", figures, kConfigPath}, board.files).code, 3);
    ASSERT_EQ(run.terminal.ErrorLines().size(), 1u);
    EXPECT_TRUE(run.terminal.ErrorLines()[0].ends_with(" (/www/)")) << run.terminal.ErrorLines()[0];
    EXPECT_FALSE(board.files.HasFile(figures));
  }
  {
    Board board;
    board.files.AddDirectory("/www");
    board.files.FailWrite("/ra/screens/TLY_SECL.AVT", 101);
    GeneratorRun run(false);
    EXPECT_EQ(run.Go({"--json", figures, kConfigPath}, board.files).code, 101);
    EXPECT_FALSE(board.files.HasFile(figures));
  }
}

struct FileErrorCase {
  const char* name;
  std::function<void(Board&)> arrange;
  int exit_code;
  std::string_view message;
  std::string path;  // the file or folder the plain line names
};

class RunFileError : public testing::TestWithParam<FileErrorCase> {};

TEST_P(RunFileError, ShowsTheErrorBoxWaitsForEnterAndEndsWithTheErrorNumber) {
  const FileErrorCase& c = GetParam();
  Board board;
  c.arrange(board);

  GeneratorRun full(true);
  full.terminal.AddKeys({'x', key::kEsc, key::kEnter});
  EXPECT_EQ(full.Go({kConfigPath}, board.files).code, c.exit_code);
  EXPECT_EQ(full.terminal.KeysLeft(), 0u);  // only Enter ends the wait
  EXPECT_EQ(full.terminal.Bells(), 1);
  const Screen& boxed = full.terminal.ScreensAtKeys().back();
  EXPECT_EQ(boxed.Text(32, 10, 14), " Error Report ");
  EXPECT_EQ(boxed.Text(23, 12, 32), CentreIn32(c.message));
  EXPECT_EQ(boxed.Text(23, 15, 33), "      Press Enter to Abort!      ");
  // The box is removed again; the run went no further.
  const Screen& last = full.terminal.Presented();
  EXPECT_EQ(last.At(40, 10).ch, 0xB1);
  EXPECT_EQ(last.At(40, 12).ch, 0xB1);
  EXPECT_EQ(last.Text(4, 10, 29), std::string(29, ' '));
  EXPECT_EQ(board.files.OpenFiles(), 0);

  GeneratorRun plain(false);
  plain.terminal.SetKeyboard(false);
  EXPECT_EQ(plain.Go({kConfigPath}, board.files).code, c.exit_code);
  EXPECT_EQ(plain.terminal.ErrorLines(),
            (Lines{"tly: " + std::string(c.message) + " (" + c.path + ")"}));
  EXPECT_FALSE(Contains(plain.terminal.Lines(), "\xFE Creating ASC/ANS/AVT Files!"));
  EXPECT_FALSE(Contains(plain.terminal.Lines(), "\xFE Done..."));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, RunFileError,
    testing::Values(
        FileErrorCase{"ConfigurationFileCannotBeOpened",
                      [](Board& b) { b.files.FailOpen(kConfigPath, 5); }, 5, "Access denied!",
                      kConfigPath},
        FileErrorCase{"ConfigurationNameIsAFolder",
                      [](Board& b) {
                        b.files.Remove(kConfigPath);
                        b.files.AddDirectory(kConfigPath);
                      },
                      5, "Access denied!", kConfigPath},
        FileErrorCase{"ConfigurationFileCannotBeRead",
                      [](Board& b) { b.files.FailReadsFrom(kConfigPath, 0, 100); }, 100,
                      "Disk read error!", kConfigPath},
        FileErrorCase{"ConfigurationFileReadFailsInItsMiddle",
                      [](Board& b) { b.files.FailReadsFrom(kConfigPath, 600, 154); }, 154,
                      "CRC read error!", kConfigPath},
        FileErrorCase{"ConfigurationFileFirstReadFails",
                      [](Board& b) { b.files.FailReadsFromNth(kConfigPath, 1, 100); }, 100,
                      "Disk read error!", kConfigPath},
        FileErrorCase{"RaConfigMissing", [](Board& b) { b.files.Remove("/ra/CONFIG.RA"); }, 2,
                      "File Not Found!", "/ra/CONFIG.RA"},
        FileErrorCase{"SystemDirMissing",
                      [](Board& b) {
                        b.config.SystemDir = CountedString<30>("/nowhere/");
                        b.WriteConfig();
                      },
                      3, "Can't find directory!", "/nowhere/CONFIG.RA"},
        FileErrorCase{"RaConfigCannotBeRead",
                      [](Board& b) { b.files.FailReadsFrom("/ra/CONFIG.RA", 0, 154); }, 154,
                      "CRC read error!", "/ra/CONFIG.RA"},
        FileErrorCase{"RaConfigReadFailsInItsMiddle",
                      [](Board& b) { b.files.FailReadsFrom("/ra/CONFIG.RA", 2000, 100); }, 100,
                      "Disk read error!", "/ra/CONFIG.RA"},
        FileErrorCase{"RaConfigFirstReadFails",
                      [](Board& b) { b.files.FailReadsFromNth("/ra/CONFIG.RA", 1, 162); }, 162,
                      "Drive failure!", "/ra/CONFIG.RA"},
        FileErrorCase{"MessagesRaMissing", [](Board& b) { b.files.Remove("/ra/MESSAGES.RA"); }, 2,
                      "File Not Found!", "/ra/MESSAGES.RA"},
        FileErrorCase{"MsgInfoMissing", [](Board& b) { b.files.Remove("/ra/msgbase/MSGINFO.BBS"); },
                      2, "File Not Found!", "/ra/msgbase/MSGINFO.BBS"},
        FileErrorCase{"SysInfoMissing", [](Board& b) { b.files.Remove("/ra/SYSINFO.BBS"); }, 2,
                      "File Not Found!", "/ra/SYSINFO.BBS"},
        FileErrorCase{"SysInfoFirstReadFails",
                      [](Board& b) { b.files.FailReadsFromNth("/ra/SYSINFO.BBS", 1, 100); }, 100,
                      "Disk read error!", "/ra/SYSINFO.BBS"},
        FileErrorCase{"RaConfigOpenFailsWithAnUnknownNumber",
                      [](Board& b) { b.files.FailOpen("/ra/CONFIG.RA", 4); }, 4, "Unknow Error #4!",
                      "/ra/CONFIG.RA"},
        // A Linux folder with the "\\" a DOS rule appended is named with "/" throughout.
        FileErrorCase{"MsgBaseDirWithABackslashAppended",
                      [](Board& b) {
                        b.config.MsgBaseDir = CountedString<30>("/ra/msgbase\\");
                        b.WriteConfig();
                        b.files.Remove("/ra/msgbase/MSGINFO.BBS");
                      },
                      2, "File Not Found!", "/ra/msgbase/MSGINFO.BBS"},
        FileErrorCase{"UsersMissing", [](Board& b) { b.files.Remove("/ra/msgbase/USERS.BBS"); }, 2,
                      "File Not Found!", "/ra/msgbase/USERS.BBS"}),
    [](const testing::TestParamInfo<FileErrorCase>& param_info) { return param_info.param.name; });

struct ReadFaultCase {
  const char* name;
  std::string path;
  std::function<void(MemoryFileSystem&, const std::string&)> fail;
  int number;
};

class RunReadFault : public testing::TestWithParam<ReadFaultCase> {};

// A read failing after the open of MESSAGES.RA or MSGINFO.BBS: no box, no wait, the run-time
// error line, and the error number as exit code.
TEST_P(RunReadFault, IsAFatalRuntimeErrorThatNamesTheFile) {
  const ReadFaultCase& c = GetParam();
  const std::string line = "Runtime error " + std::to_string(c.number);
  {
    Board board;
    board.files.AddFile("/ra/MESSAGES.RA", std::vector<std::uint8_t>(3 * 128));
    c.fail(board.files, c.path);
    GeneratorRun full(true);
    EXPECT_EQ(full.Go({kConfigPath}, board.files).code, c.number);
    EXPECT_EQ(full.terminal.Bells(), 0);
    const Screen& shown = full.terminal.Presented();
    EXPECT_TRUE(HasRuntimeErrorLine(shown, c.number));
    EXPECT_EQ(shown.Text(4, 7, 25), std::string(25, ' '));  // the user pass never began
    // The same line as without a terminal, for the terminal to print below the screen.
    EXPECT_EQ(full.terminal.ErrorLines(), (Lines{"tly: " + line + " (" + c.path + ")"}));
    EXPECT_EQ(board.files.OpenFiles(), 0);
  }
  {
    Board board;
    board.files.AddFile("/ra/MESSAGES.RA", std::vector<std::uint8_t>(3 * 128));
    c.fail(board.files, c.path);
    GeneratorRun plain(false);
    EXPECT_EQ(plain.Go({kConfigPath}, board.files).code, c.number);
    EXPECT_EQ(plain.terminal.ErrorLines(), (Lines{"tly: " + line + " (" + c.path + ")"}));
    EXPECT_EQ(plain.terminal.Lines().back(), "\xFE Analyzing Message Base Files");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, RunReadFault,
    testing::Values(
        ReadFaultCase{
            "MessagesRaInItsSecondRecord", "/ra/MESSAGES.RA",
            [](MemoryFileSystem& f, const std::string& p) { f.FailReadsFrom(p, 128, 100); }, 100},
        ReadFaultCase{
            "MessagesRaFirstRead", "/ra/MESSAGES.RA",
            [](MemoryFileSystem& f, const std::string& p) { f.FailReadsFromNth(p, 1, 154); }, 154},
        // Positioning past the last record, after every record was read.
        ReadFaultCase{
            "MessagesRaPastItsEnd", "/ra/MESSAGES.RA",
            [](MemoryFileSystem& f, const std::string& p) { f.FailReadsFromNth(p, 2, 156); }, 156},
        ReadFaultCase{
            "MsgInfoInItsCounts", "/ra/msgbase/MSGINFO.BBS",
            [](MemoryFileSystem& f, const std::string& p) { f.FailReadsFrom(p, 300, 100); }, 100},
        ReadFaultCase{
            "MsgInfoFirstRead", "/ra/msgbase/MSGINFO.BBS",
            [](MemoryFileSystem& f, const std::string& p) { f.FailReadsFromNth(p, 1, 158); }, 158}),
    [](const testing::TestParamInfo<ReadFaultCase>& param_info) { return param_info.param.name; });

// A run that stops at a board file writes no screen: those of the last good run stay as they
// were, byte for byte.
TEST(RunGenerator, ARunStoppedByAMissingBoardFileKeepsThePreviousScreens) {
  for (const std::string missing : {"/ra/msgbase/USERS.BBS", "/ra/MESSAGES.RA"}) {
    SCOPED_TRACE(missing);
    Board board;
    GeneratorRun first(false);
    ASSERT_EQ(first.Go({kConfigPath}, board.files).code, 0);
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> screens;
    for (const ScreenInfo& screen : kScreens) {
      for (const char* extension : {".ASC", ".ANS", ".AVT"}) {
        const std::string path = "/ra/screens/" + std::string(screen.stem) + extension;
        ASSERT_TRUE(board.files.HasFile(path)) << path;
        screens.emplace_back(path, board.files.FileBytes(path));
      }
    }
    // Another name would show in every screen written again.
    board.config.BbsName = CountedString<30>("Renamed Board");
    board.WriteConfig();
    board.files.Remove(missing);
    GeneratorRun second(false);
    second.terminal.SetKeyboard(false);
    EXPECT_EQ(second.Go({kConfigPath}, board.files).code, 2);
    for (const auto& [path, bytes] : screens) EXPECT_EQ(board.files.FileBytes(path), bytes) << path;
  }
}

TEST(RunGenerator, AShortRaConfigIsAcceptedAsItIs) {
  Board board;
  board.files.AddFile("/ra/CONFIG.RA", std::vector<std::uint8_t>(10));
  GeneratorRun run(false);
  EXPECT_EQ(run.Go({kConfigPath}, board.files).code, 0);
  EXPECT_TRUE(run.terminal.ErrorLines().empty());
}

struct FatalCase {
  const char* name;
  std::function<void()> thrower;
  int number;
};

class RunFatalError : public testing::TestWithParam<FatalCase> {};

TEST_P(RunFatalError, ShowsTheRuntimeErrorLineAndEndsWithItsNumber) {
  const FatalCase& c = GetParam();
  const std::string line = "Runtime error " + std::to_string(c.number);
  {
    Board board;
    ThrowingFileSystem files(board.files, "CONFIG.RA", c.thrower);
    GeneratorRun full(true);
    EXPECT_EQ(full.Go({kConfigPath}, files).code, c.number);
    // Written at the cursor over what the run left on the screen.
    const Screen& shown = full.terminal.Presented();
    EXPECT_TRUE(HasRuntimeErrorLine(shown, c.number));
    EXPECT_EQ(full.terminal.ErrorLines(), (Lines{"tly: " + line}));
  }
  {
    Board board;
    ThrowingFileSystem files(board.files, "CONFIG.RA", c.thrower);
    GeneratorRun plain(false);
    EXPECT_EQ(plain.Go({kConfigPath}, files).code, c.number);
    EXPECT_EQ(plain.terminal.ErrorLines(), (Lines{"tly: " + line}));
    EXPECT_FALSE(Contains(plain.terminal.Lines(), "\xFE Done..."));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, RunFatalError,
    testing::Values(FatalCase{"OutOfMemory", [] { throw std::bad_alloc(); }, 203}),
    [](const testing::TestParamInfo<FatalCase>& param_info) { return param_info.param.name; });

// A rename failing part way through the commit: the run-time error, and how many files went
// in, on the line after it on a terminal, and behind it on the error line.
TEST(RunGenerator, ARenameFailingPartWaySaysHowManyFilesWereReplaced) {
  const std::string detail = "3 of 33 files replaced, the others kept";
  for (bool full_screen : {true, false}) {
    SCOPED_TRACE(full_screen ? "full screen" : "plain");
    Board board;
    board.files.FailRename("/ra/screens/TLY_ULKB.ASC", 5);  // after the three of TLY_AREA
    GeneratorRun run(full_screen);
    EXPECT_EQ(run.Go({kConfigPath}, board.files).code, 5);
    if (full_screen) {
      const Screen& shown = run.terminal.Presented();
      int row = 1;
      while (row < 25 && !(shown.Text(1, row, 80).starts_with("Runtime error 5") &&
                           !std::isdigit(static_cast<unsigned char>(shown.Text(1, row, 80)[15])))) {
        ++row;
      }
      ASSERT_LT(row, 25);
      EXPECT_EQ(shown.Text(1, row + 1, static_cast<int>(detail.size())), detail);
    }
    EXPECT_EQ(run.terminal.ErrorLines(),
              (Lines{"tly: Runtime error 5 (/ra/screens/TLY_ULKB.ASC): " + detail}));
  }
}

TEST(RunGenerator, AReadFailingInTheMiddleOfTheUserBaseIsAFatalRuntimeError) {
  for (bool full_screen : {true, false}) {
    SCOPED_TRACE(full_screen ? "full screen" : "plain");
    Board board;
    board.files.AddFile("/ra/msgbase/USERS.BBS", std::vector<std::uint8_t>(3 * 158));
    board.files.FailReadsFrom("/ra/msgbase/USERS.BBS", 158, 100);
    GeneratorRun run(full_screen);
    EXPECT_EQ(run.Go({kConfigPath}, board.files).code, 100);
    if (full_screen) {
      EXPECT_EQ(run.terminal.Bells(), 0);
      EXPECT_TRUE(HasRuntimeErrorLine(run.terminal.Presented(), 100));
    } else {
      EXPECT_EQ(run.terminal.ErrorLines(),
                (Lines{"tly: Runtime error 100 (/ra/msgbase/USERS.BBS)"}));
      EXPECT_FALSE(Contains(run.terminal.Lines(), "\xFE Creating ASC/ANS/AVT Files!"));
    }
    EXPECT_EQ(board.files.OpenFiles(), 0);
  }
}

// A later read of a user base larger than one read-ahead fails, and a positioning fails on
// the attempt after the last record: the run ends in the run-time error, never in a success
// on the records read so far.
TEST(RunGenerator, ALaterReadOrPositioningFailingInTheUserBaseIsAFatalRuntimeError) {
  struct Case {
    std::string what;
    std::function<void(MemoryFileSystem&)> fault;
    int number;
  };
  const std::string users = "/ra/msgbase/USERS.BBS";
  const std::vector<Case> cases = {
      {"the second read", [&](MemoryFileSystem& f) { f.FailReadsFromNth(users, 2, 100); }, 100},
      {"positioning past the records",
       [&](MemoryFileSystem& f) { f.FailPositioningFrom(users, 20000 * 158, 156); }, 156},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Board board;
    board.files.AddFile(users, std::vector<std::uint8_t>(20000 * 158));
    c.fault(board.files);
    GeneratorRun run(false);
    EXPECT_EQ(run.Go({kConfigPath}, board.files).code, c.number);
    EXPECT_EQ(run.terminal.ErrorLines(),
              (Lines{"tly: Runtime error " + std::to_string(c.number) + " (" + users + ")"}));
    EXPECT_FALSE(Contains(run.terminal.Lines(), "\xFE Creating ASC/ANS/AVT Files!"));
    EXPECT_FALSE(board.files.HasFile("/ra/screens/TLY_AREA.ASC"));
    EXPECT_EQ(board.files.OpenFiles(), 0);
  }
}

}  // namespace
}  // namespace tly
