// The one handler of the ending signals, in child processes: it removes the registered
// temporary files and nothing else, and ends the process by the signal it caught; a signal
// the parent chose to ignore stays ignored.

#include "os/signals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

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
  std::string Path(const char* name) const { return (folder_ / name).string(); }

  fs::path folder_;
};

TEST_F(SignalsTest, RemovesTheRegisteredFilesAndEndsByTheSignal) {
  for (int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal_number));
    std::ofstream(folder_ / ".A.ASC.abc123") << "x";
    const int status = InChild([&] {
      InstallEndSignalHandler();
      RegisterTemporaryFile(Path(".A.ASC.abc123").c_str());
      const int forgotten = RegisterTemporaryFile(Path(".B.ASC.abc123").c_str());
      ForgetTemporaryFile(forgotten);  // renamed into place, say: not the handler's any more
      raise(signal_number);
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), signal_number);
    EXPECT_FALSE(fs::exists(folder_ / ".A.ASC.abc123"));
    EXPECT_TRUE(fs::exists(folder_ / ".B.ASC.abc123"));
    EXPECT_TRUE(fs::exists(folder_ / "A.ASC"));
  }
}

// The handler's room for paths is used again once a batch is forgotten: many batches of long
// paths, more than the room holds together, and the last batch's files are still removed. A
// path for which no room is left is not registered.
TEST_F(SignalsTest, EveryBatchIsRemovedAfterTheBatchesBeforeItWereForgotten) {
  const std::string part(200, 'p');
  const fs::path deep = folder_ / part / part / part / part;  // each path about 1 KiB
  fs::create_directories(deep);
  const auto name = [&](int batch, int file) {
    return (deep / (".F" + std::to_string(batch) + "_" + std::to_string(file))).string();
  };
  constexpr int kBatches = 4, kFiles = 33;  // 4 x 33 x ~1 KiB: twice the room
  for (int file = 0; file < kFiles; ++file) std::ofstream(name(kBatches - 1, file)) << "x";
  const int status = InChild([&] {
    InstallEndSignalHandler();
    for (int batch = 0; batch < kBatches; ++batch) {
      std::vector<int> slots;
      for (int file = 0; file < kFiles; ++file) {
        slots.push_back(RegisterTemporaryFile(name(batch, file).c_str()));
        if (slots.back() < 0) _exit(1);
      }
      if (batch + 1 == kBatches) raise(SIGTERM);
      for (int slot : slots) ForgetTemporaryFile(slot);
    }
  });
  ASSERT_TRUE(WIFSIGNALED(status)) << "a registration failed";
  for (int file = 0; file < kFiles; ++file) EXPECT_FALSE(fs::exists(name(kBatches - 1, file)));

  const int refused = InChild([&] {
    const std::string longest = "/" + std::string(2999, 'q');  // no file needs to be there
    for (int i = 0; i < 21; ++i) {  // 21 x 3,001 bytes fit in 64 KiB; the 22nd does not
      if (RegisterTemporaryFile(longest.c_str()) < 0) _exit(2);
    }
    _exit(RegisterTemporaryFile(longest.c_str()) < 0 ? 0 : 3);
  });
  ASSERT_TRUE(WIFEXITED(refused));
  EXPECT_EQ(WEXITSTATUS(refused), 0);
}

TEST_F(SignalsTest, ASignalTheParentIgnoredStaysIgnored) {
  const int status = InChild([&] {
    signal(SIGHUP, SIG_IGN);  // as under nohup
    InstallEndSignalHandler();
    RegisterTemporaryFile(Path(".A.ASC.abc123").c_str());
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
