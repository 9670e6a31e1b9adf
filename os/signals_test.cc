// The one handler of the ending signals, in child processes: it removes the registered
// temporary files, by their names in their open folders, and nothing else, and ends the process by
// the signal it caught; a signal the parent chose to ignore stays ignored.

#include "os/signals.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace tly {
namespace {

namespace fs = std::filesystem;

// The wait status of a child that runs `body` and then exits with 0.
int InChild(const std::function<void()>& body) {
  const pid_t pid = fork();
  if (pid == 0) {
    body();
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

class SignalsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tlySignalsXXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    for (const char* name : {".A.ASC.abc123", ".B.ASC.abc123", "A.ASC"}) {
      std::ofstream(folder_ / name) << "x";
    }
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  fs::path folder_;
};

TEST_F(SignalsTest, RemovesTheRegisteredFilesAndEndsByTheSignal) {
  for (int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal_number));
    std::ofstream(folder_ / ".A.ASC.abc123") << "x";
    const int status = InChild([&] {
      InstallEndSignalHandler();
      const int folder = open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
      RegisterTemporaryFile(folder, ".A.ASC.abc123");
      const int forgotten = RegisterTemporaryFile(folder, ".B.ASC.abc123");
      ForgetTemporaryFile(forgotten);  // renamed into place, say: not the handler's any more
      // The handler works in the folder it was given, wherever the process is now.
      if (chdir("/") != 0) _exit(1);
      raise(signal_number);
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), signal_number);
    EXPECT_FALSE(fs::exists(folder_ / ".A.ASC.abc123"));
    EXPECT_TRUE(fs::exists(folder_ / ".B.ASC.abc123"));
    EXPECT_TRUE(fs::exists(folder_ / "A.ASC"));
  }
}

// A mapped read the disk fails is reported as the run's own faults are: the temporary files
// go, the line that names the file is written, and the exit code is the fault's.
TEST_F(SignalsTest, AFailedMappedReadCleansUpWritesItsLineAndExitsWithItsCode) {
  const fs::path errors = folder_ / "errors.txt";
  const int status = InChild([&] {
    const int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (err < 0 || dup2(err, STDERR_FILENO) < 0) _exit(1);
    InstallMappedReadFaultHandler("tly: an earlier line", 7);
    InstallMappedReadFaultHandler("tly: history cannot be read (/board/H.DB)", 100);
    RegisterTemporaryFile(open(folder_.c_str(), O_RDONLY | O_DIRECTORY), ".A.ASC.abc123");
    raise(SIGBUS);
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 100);
  std::ifstream in(errors);
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(written, "tly: history cannot be read (/board/H.DB)\n");
  EXPECT_FALSE(fs::exists(folder_ / ".A.ASC.abc123"));
  EXPECT_TRUE(fs::exists(folder_ / "A.ASC"));
}

// No registration fails for want of room: in a folder deeper than any path buffer, more
// files than one block of slots holds are all removed; a slot forgotten is used again.
TEST_F(SignalsTest, EveryFileIsRegisteredHoweverDeepItsFolderAndHoweverMany) {
  fs::path deep = folder_;
  for (int i = 0; i < 12; ++i) deep /= std::string(200, static_cast<char>('a' + i));
  fs::create_directories(deep);
  ASSERT_GT(deep.string().size(), 2400u);
  constexpr int kFiles = 150;
  const auto name = [](int file) { return ".F" + std::to_string(file) + ".tmp"; };
  for (int file = 0; file < kFiles; ++file) std::ofstream(deep / name(file)) << "x";
  const int status = InChild([&] {
    InstallEndSignalHandler();
    if (chdir(deep.c_str()) != 0) _exit(1);
    const int folder = open(".", O_RDONLY | O_DIRECTORY);
    ForgetTemporaryFile(RegisterTemporaryFile(folder, ".gone"));
    for (int file = 0; file < kFiles; ++file) {
      if (RegisterTemporaryFile(folder, name(file).c_str()) < 0) _exit(2);
    }
    // A name longer than any folder entry is refused: no such file can exist.
    if (RegisterTemporaryFile(folder, std::string(300, 'n').c_str()) != -1) _exit(3);
    raise(SIGTERM);
  });
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
  for (int file = 0; file < kFiles; ++file) EXPECT_FALSE(fs::exists(deep / name(file))) << file;
}

TEST_F(SignalsTest, ASignalTheParentIgnoredStaysIgnored) {
  const int status = InChild([&] {
    signal(SIGHUP, SIG_IGN);  // as under nohup
    InstallEndSignalHandler();
    RegisterTemporaryFile(open(folder_.c_str(), O_RDONLY | O_DIRECTORY), ".A.ASC.abc123");
    raise(SIGHUP);
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(fs::exists(folder_ / ".A.ASC.abc123"));
}

TEST_F(SignalsTest, TheTerminalIsGivenBackBeforeTheEnd) {
  static int restored_fd = -1;
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  restored_fd = pipe_fds[1];
  const int status = InChild([&] {
    InstallEndSignalHandler();
    SetSignalTerminalRestore([] { (void)!write(restored_fd, "r", 1); });
    raise(SIGTERM);
  });
  close(pipe_fds[1]);
  char byte = 0;
  EXPECT_EQ(read(pipe_fds[0], &byte, 1), 1);
  EXPECT_EQ(byte, 'r');
  close(pipe_fds[0]);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
}

}  // namespace
}  // namespace tly
