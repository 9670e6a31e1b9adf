// The built generator stopped by SIGTERM, SIGINT or SIGHUP while it writes its screens, on
// the largest user base: it removes its temporary files and ends by the signal, and every
// screen is whole, the old one or the new one. The signal is sent when the run creates a
// temporary file, seen through inotify; where it lands after that is up to the machine, so
// the test checks the outcome of every run, whatever the moment.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/process_runner.h"
#include "tests/screen_files.h"
#include "tests/temp_folder.h"

namespace tly {
namespace {

namespace fs = std::filesystem;

// Starts tly on the board with no terminal anywhere; standard output goes nowhere.
pid_t StartTly(const fs::path& board) {
  const pid_t pid = fork();
  if (pid == 0) {
    setsid();
    const int null = open("/dev/null", O_RDWR);
    if (null < 0 || dup2(null, 0) < 0 || dup2(null, 1) < 0 || chdir(board.c_str()) != 0) _exit(99);
    execl(TLY_BIN, TLY_BIN, "TLY.CFG", static_cast<char*>(nullptr));
    _exit(98);
  }
  return pid;
}

class TlySignal : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    board_ = new testing::TempFolder();
    const testing::ProcessResult made = testing::RunPiped(
        {MKBOARD_BIN, board_->path().string(), "--users", "65535", "--areas", "200"}, {}, "");
    ASSERT_EQ(made.exit_code, 0) << made.err;
    const testing::ProcessResult run =
        testing::RunPiped({TLY_BIN, "TLY.CFG"}, {}, board_->path().string());
    ASSERT_EQ(run.exit_code, 0) << run.err;
    fresh_ = new std::map<std::string, std::string>;
    for (const std::string& name : testing::ScreenFileNames()) {
      (*fresh_)[name] = testing::ReadFile(board_->path() / "SCREENS" / name);
    }
  }
  static void TearDownTestSuite() {
    delete board_;
    delete fresh_;
  }

  // Plants old screens, starts a run on the board and sends it the signal when it has created
  // its k-th temporary file. Returns the run's wait status.
  int SignalAtTemporary(int signal_number, int k) {
    return SignalAtTemporary(board_->path(), signal_number, k);
  }
  static int SignalAtTemporary(const fs::path& board, int signal_number, int k) {
    const fs::path screens = board / "SCREENS";
    for (const std::string& name : testing::ScreenFileNames()) {
      std::ofstream(screens / name, std::ios::binary | std::ios::trunc) << "old " << name;
    }
    const int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    EXPECT_GE(watch, 0);
    EXPECT_GE(inotify_add_watch(watch, screens.c_str(), IN_CREATE), 0);
    const pid_t pid = StartTly(board);
    int created = 0;
    int status = 0;
    bool sent = false;
    while (!sent) {
      if (waitpid(pid, &status, WNOHANG) == pid) break;  // ended before the k-th file
      pollfd p{watch, POLLIN, 0};
      poll(&p, 1, 100);
      alignas(inotify_event) char buffer[8192];
      const ssize_t n = read(watch, buffer, sizeof buffer);
      for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if (event->len > 0 && std::strncmp(event->name, ".TLY_", 5) == 0 && ++created == k) {
          kill(pid, signal_number);
          sent = true;
        }
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    if (sent) waitpid(pid, &status, 0);
    close(watch);
    return status;
  }

  // Whatever the moment of the signal: no temporary file, every screen whole.
  static void ExpectWholeScreens(const fs::path& board = board_->path()) {
    const fs::path screens = board / "SCREENS";
    for (const auto& entry : fs::directory_iterator(screens)) {
      EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path().filename();
    }
    for (const std::string& name : testing::ScreenFileNames()) {
      const std::string bytes = testing::ReadFile(screens / name);
      EXPECT_TRUE(bytes == "old " + name || bytes == (*fresh_)[name]) << name;
    }
  }

  static testing::TempFolder* board_;
  static std::map<std::string, std::string>* fresh_;
};

testing::TempFolder* TlySignal::board_ = nullptr;
std::map<std::string, std::string>* TlySignal::fresh_ = nullptr;

TEST_F(TlySignal, EndsByTheSignalWithoutTemporaryFilesAndWithWholeScreens) {
  for (int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal_number));
    int ended_by_signal = 0;
    for (int k : {1, 2, 17, 33, 1, 9, 25, 1, 5, 13}) {
      SCOPED_TRACE("at temporary file " + std::to_string(k));
      const int status = SignalAtTemporary(signal_number, k);
      if (WIFSIGNALED(status)) {
        EXPECT_EQ(WTERMSIG(status), signal_number);
        ++ended_by_signal;
      } else {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);  // done before it came
      }
      ExpectWholeScreens();
    }
    // A run has far more to do after its first temporary file than a signal takes to come.
    EXPECT_GT(ended_by_signal, 0);
  }
}

// The handler removes each temporary file by its name in the open screen folder, so a folder
// deeper than any room for paths loses none of them. The signal comes late in the run, when
// most of the 33 temporary files are made.
TEST_F(TlySignal, InADeepFolderNoTemporaryFileIsLeft) {
  fs::path deep = board_->path();
  for (int i = 0; i < 12; ++i) deep /= std::string(200, static_cast<char>('a' + i));
  ASSERT_GT(deep.string().size(), 2400u);
  fs::create_directories(deep);
  for (const char* sub : {"RA", "MSGBASE"}) {
    fs::create_directory_symlink(board_->path() / sub, deep / sub);
  }
  fs::create_directory(deep / "SCREENS");
  fs::copy_file(board_->path() / "TLY.CFG", deep / "TLY.CFG");
  for (int k : {28, 30, 33, 28, 31}) {
    SCOPED_TRACE("at temporary file " + std::to_string(k));
    const int status = SignalAtTemporary(deep, SIGTERM, k);
    EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0));
    ExpectWholeScreens(deep);
  }
}

}  // namespace
}  // namespace tly
