// The built programs on a bad day: links planted in the screen folder, runs side by side,
// closed standard descriptors, a full disk, a failing disk, too few descriptors, odd entries
// in an input's place and a path no system takes. Each case runs the program as a scheduler
// would and looks at what is left on disk.

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <signal.h>
#include <stddef.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor/editor_run.h"
#include "generator/run.h"
#include "os/host_file_system.h"
#include "os/open_terminal.h"
#include "os/system_environment.h"
#include "os/terminal.h"
#include "testing/fake_clock.h"
#include "testing/scripted_terminal.h"
#include "tests/board_fixture.h"
#include "tests/editor_child.h"
#include "tests/process_runner.h"
#include "tests/pty_session.h"
#include "tests/screen_files.h"
#include "tests/temp_folder.h"

namespace tly {
namespace {

namespace fs = std::filesystem;
using testing::ProcessResult;
using testing::PtySession;
using testing::ReadFile;
using testing::RunEditorOnFakeClock;
using testing::RunPiped;
using testing::ScreenFileNames;
using testing::TempFolder;

const std::string kSquare = "\xE2\x96\xA0";  // "■" in UTF-8

// The board's user owns the screen folder; another ordinary user runs the programs.
constexpr uid_t kBoardUser = 65534;
constexpr uid_t kOtherUser = 65533;

bool IsRoot() { return geteuid() == 0; }

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// In a child: becomes the user (and the group of the same number), with no other groups.
void BecomeUser(uid_t uid) {
  if (setgroups(0, nullptr) != 0 || setgid(uid) != 0 || setuid(uid) != 0) _exit(126);
}

// A copy of the program in the folder, which every user may enter and run.
std::string ReachableCopy(const std::string& program, const TempFolder& folder) {
  fs::permissions(folder.path(), fs::perms(0755));
  const fs::path copy = folder.path() / fs::path(program).filename();
  fs::copy_file(program, copy, fs::copy_options::overwrite_existing);
  fs::permissions(copy, fs::perms(0755));
  return copy.string();
}

// Runs `body` in a child as the user; true when it exited with 0.
bool AsUser(uid_t uid, const std::function<bool()>& body) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (uid != geteuid()) BecomeUser(uid);
    _exit(body() ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// In a child: every fdatasync fails with EIO, as on a disk that has gone bad.
void FailDataSyncs() {
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_fdatasync, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EIO),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
  if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
      prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0) {
    _exit(125);
  }
}

void Limit(int resource, rlim_t value) {
  const rlimit limit{value, value};
  if (setrlimit(resource, &limit) != 0) _exit(124);
}

using fixture::SmallBoard;

// A board in a folder that every user may enter, its screen folder the board user's and open
// to all, as a board shared by its sysops is. Holds the screens of a clean run.
class SharedBoard {
 public:
  SharedBoard() {
    fixture::WriteBoard(SmallBoard(), folder_.path());
    fs::permissions(folder_.path(), fs::perms(0755));
    const ProcessResult run = RunPiped({TLY_BIN, "TLY.CFG"}, {}, Path());
    EXPECT_EQ(run.exit_code, 0) << run.err;
    for (const std::string& name : ScreenFileNames()) fresh_[name] = ReadFile(Screens() / name);
    fs::permissions(Screens(), fs::perms(0777));
    for (const auto& entry : fs::directory_iterator(Screens())) {
      fs::permissions(entry.path(), fs::perms(0666));
    }
    if (IsRoot()) {
      for (const auto& entry : fs::directory_iterator(Screens())) {
        EXPECT_EQ(lchown(entry.path().c_str(), kBoardUser, kBoardUser), 0);
      }
      EXPECT_EQ(chown(Screens().c_str(), kBoardUser, kBoardUser), 0);
    }
  }
  std::string Path() const { return folder_.path().string(); }
  fs::path Screens() const { return folder_.path() / "SCREENS"; }
  const std::string& Fresh(const std::string& name) { return fresh_[name]; }

  // Puts "old NAME" in every screen.
  void PlantOldScreens() {
    for (const std::string& name : ScreenFileNames()) {
      std::ofstream(Screens() / name, std::ios::binary | std::ios::trunc) << "old " << name;
    }
  }
  // The screens that still hold "old NAME".
  std::vector<std::string> OldScreens() const {
    std::vector<std::string> old;
    for (const std::string& name : ScreenFileNames()) {
      if (fs::is_regular_file(Screens() / name) && ReadFile(Screens() / name) == "old " + name) {
        old.push_back(name);
      }
    }
    return old;
  }
  // The names in the screen folder that begin with a dot: temporary files left behind.
  std::vector<std::string> DotFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Screens())) {
      if (entry.path().filename().string()[0] == '.') names.push_back(entry.path().filename());
    }
    return names;
  }

 private:
  TempFolder folder_;
  std::map<std::string, std::string> fresh_;
};

struct Victim {
  TempFolder folder;
  fs::path path = folder.path() / "victim";
  std::string text = "precious\n";
  explicit Victim(uid_t owner) {
    fs::permissions(folder.path(), fs::perms(0755));
    std::ofstream(path) << text;
    EXPECT_EQ(chown(path.c_str(), owner, owner), 0);
    fs::permissions(path, fs::perms(0644));
  }
};

// The attack: the board's user links a screen (or the page, or the configuration) to a file
// of whoever runs the program next, root or another user. The run replaces the link with
// the file it writes and leaves the linked file alone.
TEST(PlantedLink, IsReplacedItselfAndWhatItLeadsToIsNotWritten) {
  if (!IsRoot()) GTEST_SKIP() << "needs root to act as the board's user and as another user";
  struct Case {
    const char* name;
    uid_t runner;
    std::string link;  // in the screen folder
    std::vector<std::string> argv;
    std::string begins;  // what the replaced file begins with
  };
  const Case cases[] = {
      {"tly under root", 0, "TLY_AREA.ASC", {TLY_BIN, "TLY.CFG"}, "\xD5"},
      {"tly under another user", kOtherUser, "TLY_AREA.ASC", {TLY_BIN, "TLY.CFG"}, "\xD5"},
      {"tlyview -o under root",
       0,
       "page.html",
       {TLYVIEW_BIN, "--html", "-o", "SCREENS/page.html", "SCREENS/TLY_ULKB.ANS"},
       "<!DOCTYPE html>"},
      {"tlyview -o under another user",
       kOtherUser,
       "page.html",
       {TLYVIEW_BIN, "--html", "-o", "SCREENS/page.html", "SCREENS/TLY_ULKB.ANS"},
       "<!DOCTYPE html>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SharedBoard board;
    Victim victim(c.runner);
    const fs::path link = board.Screens() / c.link;
    fs::remove(link);
    ASSERT_TRUE(
        AsUser(kBoardUser, [&] { return symlink(victim.path.c_str(), link.c_str()) == 0; }));
    // Another user may not reach the build folder: the program runs from a copy that all may.
    TempFolder programs;
    std::vector<std::string> argv = c.argv;
    if (c.runner != 0) argv[0] = ReachableCopy(argv[0], programs);
    const ProcessResult run = RunPiped(argv, {}, board.Path(), "", testing::kHangMs, [&] {
      if (c.runner != 0) BecomeUser(c.runner);
    });
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(ReadFile(victim.path), victim.text);
    struct stat st;
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_TRUE(ReadFile(link).starts_with(c.begins));
    // Under root the file goes to the link's owner, who may then rewrite it.
    EXPECT_EQ(st.st_uid, c.runner == 0 ? kBoardUser : kOtherUser);
  }
}

// A link that the user who runs the program planted is the user's own choice, and one whose
// owner owns the screen folder and the file it leads to lends the run no one else's rights:
// either is followed, the file it leads to is replaced (and keeps its owner), the link stays.
TEST(PlantedLink, OfTheUsersOwnOrOfTheFoldersOwnerIsFollowed) {
  const uid_t owner = IsRoot() ? kBoardUser : geteuid();
  std::vector<uid_t> runners = {owner};
  if (IsRoot()) runners.push_back(0);
  for (const uid_t runner : runners) {
    SCOPED_TRACE(runner == 0 ? "root" : "the link's owner");
    SharedBoard board;
    TempFolder elsewhere;
    const fs::path target = elsewhere.path() / "area.asc";
    std::ofstream(target) << "old";
    const fs::path link = board.Screens() / "TLY_AREA.ASC";
    fs::remove(link);
    if (IsRoot()) {
      fs::permissions(elsewhere.path(), fs::perms(0777));
      ASSERT_EQ(chown(target.c_str(), owner, owner), 0);
    }
    ASSERT_TRUE(AsUser(owner, [&] { return symlink(target.c_str(), link.c_str()) == 0; }));
    TempFolder programs;
    const std::string tly = runner != geteuid() ? ReachableCopy(TLY_BIN, programs) : TLY_BIN;
    const ProcessResult run =
        RunPiped({tly, "TLY.CFG"}, {}, board.Path(), "", testing::kHangMs, [&] {
          if (runner != geteuid()) BecomeUser(runner);
        });
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFile(target), board.Fresh("TLY_AREA.ASC"));
    struct stat st;
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, owner);
  }
}

// A board for the editor in a short folder every user may write in: CONFIG.RA names its
// folders, and TLY.CFG is a configuration of that board.
void WriteEditorBoard(const TempFolder& folder) {
  fs::permissions(folder.path(), fs::perms(0777));
  fixture::Board board = SmallBoard();
  board.ra_config.system_name = "Harbour Light BBS";
  board.ra_config.system_dir = (folder.path() / "RA").string();
  board.ra_config.msg_base_dir = folder.Dir("MSGBASE");
  board.ra_config.display_dir = folder.Dir("SCREENS");
  board.config = fixture::BoardConfig("Victim BBS", folder.Dir("RA"), folder.Dir("MSGBASE"),
                                      folder.Dir("SCREENS"));
  fixture::WriteBoard(board, folder.path());
  for (const char* sub : {"RA", "MSGBASE", "SCREENS"}) {
    fs::permissions(folder.path() / sub, fs::perms(0755));
  }
}

// The editor's run in a child on a terminal, on the fake clock; `before` runs first in the
// child (to change its user, to make its disk fail).
PtySession::Options EditorIn(const TempFolder& folder, std::function<void()> before) {
  PtySession::Options options;
  options.cwd = folder.path().string();
  options.env = {{"RA", (folder.path() / "RA").string()}};
  options.body = [before] {
    if (before) before();
    return RunEditorOnFakeClock();
  };
  return options;
}

// Takes every offered value up to the save.
void WalkToTheSave(PtySession& session) {
  ASSERT_TRUE(session.WaitForText("Enter the name of the Configuration File   : TLY.CFG"));
  session.Send(std::string(5, '\r'));
  ASSERT_TRUE(session.WaitForText(" Directories "));
  session.Send(std::string(3, '\r'));
  ASSERT_TRUE(session.WaitForText(" Unwanted Users! "));
  session.Send("\x18");
  ASSERT_TRUE(session.WaitForText(" Statistic Screen Selection "));
  session.Send(std::string(8 * 3 + 3 * 2, '\r'));
  ASSERT_TRUE(session.WaitForText("SecLv Desciption"));
  session.Send("\x18");
}

// The editor's save over a link to root's or another user's configuration: the link is
// replaced, the file it led to keeps its bytes and is never opened for writing.
TEST(PlantedLink, TheEditorsSaveReplacesTheLinkItself) {
  if (!IsRoot()) GTEST_SKIP() << "needs root to act as the board's user and as another user";
  for (const uid_t runner : {uid_t{0}, kOtherUser}) {
    SCOPED_TRACE(runner == 0 ? "root" : "another user");
    TempFolder folder("/tmp");
    WriteEditorBoard(folder);
    ASSERT_EQ(chown(folder.path().c_str(), kBoardUser, kBoardUser), 0);
    // The victim is a configuration of the runner's, so the editor's walk finds values in it.
    Victim victim(runner);
    fs::copy_file(folder.path() / "TLY.CFG", victim.path, fs::copy_options::overwrite_existing);
    EXPECT_EQ(chown(victim.path.c_str(), runner, runner), 0);
    const std::string victim_bytes = ReadFile(victim.path);
    struct stat before;
    ASSERT_EQ(stat(victim.path.c_str(), &before), 0);
    fs::remove(folder.path() / "TLY.CFG");
    const fs::path link = folder.path() / "TLY.CFG";
    ASSERT_TRUE(
        AsUser(kBoardUser, [&] { return symlink(victim.path.c_str(), link.c_str()) == 0; }));

    PtySession session(EditorIn(folder, [runner] {
      if (runner != 0) BecomeUser(runner);
    }));
    WalkToTheSave(session);
    ASSERT_TRUE(session.WaitForText("Thanks for using the TLY -Package!")) << session.RowText(12);
    ASSERT_EQ(session.WaitForExit(), 0);

    struct stat after;
    ASSERT_EQ(stat(victim.path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(ReadFile(victim.path), victim_bytes);
    struct stat st;
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(fs::file_size(link), 1279u);
  }
}

// The editor's save on a bad day: a disk that fails its syncs is a write error, and a folder
// that another program keeps writing in ends the wait after a minute of the editor's clock.
// The error box says which, the old file stays, and the exit code is the error number.
TEST(EditorSave, AFailedSaveShowsItsErrorAndKeepsTheOldFile) {
  struct Case {
    const char* name;
    bool hold_folder;
    std::function<void()> before;
    std::string message;  // centred in 32 columns
    int exit_code;
    std::string shown;  // a line above the box, "" for none
  };
  const Case cases[] = {
      {"a disk that fails its syncs", false, [] { FailDataSyncs(); },
       "       Disk write error!        ", 101, ""},
      {"a folder held by another program",
       true,
       {},
       " Folder in use by another run!  ",
       33,
       kSquare + " Waiting for another program to finish..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder("/tmp");
    WriteEditorBoard(folder);
    const std::string old = ReadFile(folder.path() / "TLY.CFG");
    const int lock = open(folder.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (c.hold_folder) {
      ASSERT_EQ(flock(lock, LOCK_EX), 0);
    }
    PtySession session(EditorIn(folder, c.before));
    WalkToTheSave(session);
    ASSERT_TRUE(session.WaitForText("Press Enter to Abort!")) << session.RowText(12);
    EXPECT_EQ(session.Text(23, 12, 32), c.message);
    if (!c.shown.empty()) {
      EXPECT_EQ(session.Text(3, 6, 42), c.shown);
    }
    session.Send("\r");
    EXPECT_EQ(session.WaitForExit(), c.exit_code);
    EXPECT_EQ(ReadFile(folder.path() / "TLY.CFG"), old);
    close(lock);
  }
}

// A child started with its output in a file, for runs that overlap.
pid_t Start(const std::vector<std::string>& argv, const std::string& cwd, const fs::path& out) {
  const pid_t pid = fork();
  if (pid == 0) {
    setsid();
    const int null = open("/dev/null", O_RDONLY);
    const int file = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
    if (null < 0 || file < 0 || dup2(null, 0) < 0 || dup2(file, 1) < 0 || dup2(file, 2) < 0 ||
        chdir(cwd.c_str()) != 0) {
      _exit(99);
    }
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(98);
  }
  return pid;
}

int ExitOf(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Two runs at once on one board, and on two boards that share a screen folder: each ends
// with 0, every screen is whole, and no temporary file is left.
TEST(SideBySide, RunsOnOneScreenFolderTakeTurns) {
  TempFolder root;
  const fs::path one = root.path() / "one", two = root.path() / "two";
  for (const fs::path& board : {one, two}) {
    const ProcessResult made = RunPiped(
        {MKBOARD_BIN, board.string(), "--users", "20000", "--seed", board == one ? "1" : "2"}, {},
        "");
    ASSERT_EQ(made.exit_code, 0) << made.err;
  }
  // The second board writes into the first one's screen folder.
  std::map<std::string, std::string> fresh[2];
  for (int i = 0; i < 2; ++i) {
    const fs::path board = i == 0 ? one : two;
    ASSERT_EQ(RunPiped({TLY_BIN, "TLY.CFG"}, {}, board.string()).exit_code, 0);
    for (const std::string& name : ScreenFileNames()) {
      fresh[i][name] = ReadFile(board / "SCREENS" / name);
    }
  }
  fs::remove_all(two / "SCREENS");
  fs::create_directory_symlink(one / "SCREENS", two / "SCREENS");

  struct Case {
    const char* name;
    fs::path first, second;
  };
  const Case cases[] = {{"one board", one, one}, {"two boards", one, two}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int pair = 0; pair < 10; ++pair) {
      SCOPED_TRACE("pair " + std::to_string(pair));
      const pid_t a = Start({TLY_BIN, "TLY.CFG"}, c.first.string(), root.path() / "a.out");
      const pid_t b = Start({TLY_BIN, "TLY.CFG"}, c.second.string(), root.path() / "b.out");
      EXPECT_EQ(ExitOf(a), 0) << ReadFile(root.path() / "a.out");
      EXPECT_EQ(ExitOf(b), 0) << ReadFile(root.path() / "b.out");
      for (const std::string& name : ScreenFileNames()) {
        const std::string bytes = ReadFile(one / "SCREENS" / name);
        EXPECT_TRUE(bytes == fresh[0][name] || bytes == fresh[1][name]) << name;
      }
      for (const auto& entry : fs::directory_iterator(one / "SCREENS")) {
        EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
      }
    }
  }
}

// While another program holds the screen folder the run says so and waits; when it lets go,
// the run goes on and ends with 0.
TEST(SideBySide, ASecondRunWaitsAndSaysSo) {
  struct Case {
    const char* name;
    std::vector<std::string> argv;
    std::string waiting;  // the line it says
    std::string written;  // in the screen folder once it is done
  };
  const Case cases[] = {
      {"tly", {TLY_BIN, "TLY.CFG"}, kSquare + " Waiting for another run...\n", "TLY_AREA.ASC"},
      {"tlyview -o",
       {TLYVIEW_BIN, "--html", "-o", "SCREENS/page.html", "SCREENS/TLY_ULKB.ANS"},
       "tlyview: waiting for another program writing in SCREENS\n",
       "page.html"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SharedBoard board;
    board.PlantOldScreens();
    const int lock = open(board.Screens().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(flock(lock, LOCK_EX), 0);
    TempFolder logs;
    const fs::path out = logs.path() / "out";
    const pid_t pid = Start(c.argv, board.Path(), out);
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(testing::kHangMs);
    bool said = false;
    while (!said && std::chrono::steady_clock::now() < deadline) {
      said = ReadFile(out).find(c.waiting) != std::string::npos;
      if (!said) poll(nullptr, 0, 10);
    }
    ASSERT_TRUE(said) << ReadFile(out);
    // Nothing is written while it waits.
    EXPECT_EQ(ReadFile(board.Screens() / "TLY_AREA.ASC"), "old TLY_AREA.ASC");
    EXPECT_FALSE(fs::exists(board.Screens() / "page.html"));
    EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), 0);
    close(lock);
    EXPECT_EQ(ExitOf(pid), 0) << ReadFile(out);
    EXPECT_TRUE(ReadFile(board.Screens() / c.written).size() > 100);
    EXPECT_TRUE(board.DotFiles().empty());
  }
}

// A folder held for longer than the wait allows: after a minute (of the run's clock) the run
// gives up with a message of its own and the DOS number of a lock violation, and replaces no
// screen. The editor's save gives up the same way.
TEST(SideBySide, AFolderHeldTooLongEndsTheRunWithAClearMessage) {
  SharedBoard board;
  board.PlantOldScreens();
  const int lock = open(board.Screens().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_EQ(flock(lock, LOCK_EX), 0);
  const fs::path previous = fs::current_path();
  fs::current_path(board.Path());
  SystemEnvironment environment;
  HostFileSystem files(environment);
  FakeClock clock({2026, 12, 24}, {21, 30, 0});
  ScriptedTerminal plain(false);
  plain.SetKeyboard(false);
  const int code = RunGenerator({"TLY.CFG"}, plain, clock, files);
  fs::current_path(previous);
  EXPECT_EQ(code, 33);
  EXPECT_GE(clock.SleptMilliseconds(), 60 * 1000);
  ASSERT_EQ(plain.ErrorLines().size(), 1u);
  EXPECT_EQ(plain.ErrorLines()[0], "tly: Folder in use by another run! (" +
                                       fs::canonical(board.Screens()).string() + "/)");
  EXPECT_NE(
      std::find(plain.Lines().begin(), plain.Lines().end(), "\xFE Waiting for another run..."),
      plain.Lines().end());
  EXPECT_EQ(board.OldScreens().size(), 33u);
  EXPECT_TRUE(board.DotFiles().empty());
  close(lock);
}

// Started with standard input, output and error closed, the run's lines go nowhere: the
// screens hold what a run with them open writes, byte for byte.
TEST(ClosedDescriptors, NothingOfTheConsoleGoesIntoAScreen) {
  SharedBoard board;
  board.PlantOldScreens();
  const ProcessResult run =
      RunPiped({TLY_BIN, "TLY.CFG"}, {}, board.Path(), "", testing::kHangMs, [] {
        close(0);
        close(1);
        close(2);
      });
  EXPECT_EQ(run.exit_code, 0);
  for (const std::string& name : ScreenFileNames()) {
    EXPECT_EQ(ReadFile(board.Screens() / name), board.Fresh(name)) << name;
  }
}

// A run that fails before every screen is written and synced replaces none of them, however
// it fails.
TEST(AllOrNothing, AFailedRunKeepsEveryPreviousScreen) {
  struct Case {
    const char* name;
    std::function<void(SharedBoard&)> arrange;
    std::function<void()> in_child;
    int exit_code;
    std::string err;  // how the error line begins
  };
  const Case cases[] = {
      {"a screen that cannot be created",
       [](SharedBoard& b) {
         fs::remove(b.Screens() / "TLY_SYST.ANS");
         fs::create_directory(b.Screens() / "TLY_SYST.ANS");
       },
       {},
       5,
       "tly: Access denied! ("},
      // Files may grow to 2,000 bytes: the ANSI system report, written late, no longer fits.
      {"a full disk",
       {},
       [] {
         signal(SIGXFSZ, SIG_IGN);
         Limit(RLIMIT_FSIZE, 2000);
       },
       101,
       "tly: Runtime error 101 ("},
      {"a disk that fails its syncs", {}, [] { FailDataSyncs(); }, 101, "tly: Runtime error 101 ("},
  };
  std::vector<Case> all(std::begin(cases), std::end(cases));
  // Descriptors for the standard three and one more: the screen folder takes the last. The
  // sanitizers' own runtime needs descriptors too, so their build leaves this case out.
  if (!kSanitized) {
    all.push_back({"descriptors run out",
                   {},
                   [] {
                     for (int fd = 3; fd < 1024; ++fd) close(fd);
                     Limit(RLIMIT_NOFILE, 4);
                   },
                   4,
                   "tly: Unknow Error #4! ("});
  }
  for (const Case& c : all) {
    SCOPED_TRACE(c.name);
    SharedBoard board;
    board.PlantOldScreens();
    if (c.arrange) c.arrange(board);
    const ProcessResult run =
        RunPiped({TLY_BIN, "TLY.CFG"}, {}, board.Path(), "", testing::kHangMs, c.in_child);
    EXPECT_EQ(run.exit_code, c.exit_code) << run.err;
    EXPECT_TRUE(run.err.starts_with(c.err)) << run.err;
    std::vector<std::string> old = board.OldScreens();
    std::erase(old, "TLY_SYST.ANS");
    EXPECT_EQ(old.size(), 32u);
    EXPECT_TRUE(board.DotFiles().empty());
  }
}

// A rename that fails part way (the sixth screen's place taken by a folder just before its
// rename): each screen is whole, old or new, and the error line says how many went in.
TEST(AllOrNothing, ARenameFailingPartWaySaysHowManyScreensWereReplaced) {
  SharedBoard board;
  board.PlantOldScreens();
  // The screens in the order they are produced and put in place.
  std::vector<std::string> names;
  for (const char* stem : {"TLY_AREA", "TLY_ULKB", "TLY_DLKB", "TLY_ULTM", "TLY_DLTM", "TLY_CALL",
                           "TLY_MSGS", "TLY_LAST", "TLY_FILE", "TLY_SYST", "TLY_SECL"}) {
    for (const char* ext : {".ASC", ".ANS", ".AVT"}) names.push_back(std::string(stem) + ext);
  }
  const fs::path previous = fs::current_path();
  fs::current_path(board.Path());
  SystemEnvironment environment;
  HostFileSystem files(environment);
  bool done = false;
  files.SetStepHook([&] {
    if (done || board.OldScreens().size() != names.size() - 5) return;
    done = true;
    fs::remove(board.Screens() / names[5]);
    fs::create_directory(board.Screens() / names[5]);
  });
  FakeClock clock({2026, 12, 24}, {21, 30, 0});
  ScriptedTerminal plain(false);
  plain.SetKeyboard(false);
  const int code = RunGenerator({"TLY.CFG"}, plain, clock, files);
  fs::current_path(previous);
  EXPECT_EQ(code, 101);
  ASSERT_EQ(plain.ErrorLines().size(), 1u);
  EXPECT_EQ(plain.ErrorLines()[0], "tly: Runtime error 101 (" +
                                       fs::canonical(board.Screens()).string() + "/" + names[5] +
                                       "): 5 of 33 files replaced, the others kept");
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i == 5) continue;
    const std::string bytes = ReadFile(board.Screens() / names[i]);
    EXPECT_EQ(bytes, i < 5 ? board.Fresh(names[i]) : "old " + names[i]) << names[i];
  }
  EXPECT_TRUE(board.DotFiles().empty());
}

// A run that runs short of descriptors gives up those of its screens: 36 are plenty.
TEST(AllOrNothing, ARunNeedsNoDescriptorPerScreen) {
  SharedBoard board;
  board.PlantOldScreens();
  const ProcessResult run = RunPiped({TLY_BIN, "TLY.CFG"}, {}, board.Path(), "", testing::kHangMs,
                                     [] { Limit(RLIMIT_NOFILE, 36); });
  EXPECT_EQ(run.exit_code, 0) << run.err;
  for (const std::string& name : ScreenFileNames()) {
    EXPECT_EQ(ReadFile(board.Screens() / name), board.Fresh(name)) << name;
  }
}

// An input that is no regular file is refused as access denied, a socket too; a path longer
// than the system takes is not found, at once however many components it has.
TEST(OddInputs, AreRefusedAsTheirKindAsks) {
  {
    SharedBoard board;
    const fs::path users = fs::path(board.Path()) / "MSGBASE" / "USERS.BBS";
    fs::remove(users);
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string relative = "MSGBASE/USERS.BBS";
    ASSERT_LT(relative.size(), sizeof address.sun_path);
    std::copy(relative.begin(), relative.end(), address.sun_path);
    const fs::path previous = fs::current_path();
    fs::current_path(board.Path());
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    fs::current_path(previous);
    const ProcessResult run = RunPiped({TLY_BIN, "TLY.CFG"}, {}, board.Path());
    EXPECT_EQ(run.exit_code, 5);
    EXPECT_EQ(run.err, "tly: Access denied! (" + fs::canonical(users).string() + ")\n");
    close(sock);
  }
  {
    TempFolder folder;
    std::string path;
    while (path.size() < 120 * 1000) path += "x/";
    path += "TLY.CFG";
    // A processor-time limit far above what the run needs: a walk that is quadratic in the
    // components runs into it.
    const ProcessResult run = RunPiped({TLY_BIN, path}, {}, folder.path().string(), "",
                                       testing::kHangMs, [] { Limit(RLIMIT_CPU, 5); });
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_TRUE(run.err.starts_with("tly: Configuration File doesn't exist! (")) << run.err;
  }
}

}  // namespace
}  // namespace tly
