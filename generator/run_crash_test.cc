// A run killed at any step of writing its screens: every screen is whole, the old one or the
// new one, and the next run clears what the kill left. The run is the real one on a real
// folder; the kill comes from the file layer's step hook, so every step is hit once.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "generator/run.h"
#include "os/host_file_system.h"
#include "os/system_environment.h"
#include "testing/fake_clock.h"
#include "testing/scripted_terminal.h"
#include "tests/board_fixture.h"
#include "tests/screen_files.h"
#include "tests/temp_folder.h"

namespace tly {
namespace {

namespace fs = std::filesystem;

// A small board in the folder, its configuration naming the folders relative to it.
fixture::Board CrashBoard() {
  fixture::Board board;
  board.areas = {"General Chat", "Programming"};
  board.msg_info.ActivePerArea[0] = 12;
  board.msg_info.ActivePerArea[1] = 5;
  fixture::BoardUser ann;
  ann.UserName = "Ann Baker";
  ann.CallCount = 7;
  ann.UploadedKb = 120;
  fixture::BoardUser bob;
  bob.UserName = "Bob Ng";
  bob.CallCount = 3;
  board.users = {ann, bob};
  return board;
}

// Runs the generator in `folder`, calling `hook` after every step of the file layer that
// changes the disk. Returns the run's exit code.
int RunIn(const fs::path& folder, std::function<void()> hook) {
  const fs::path previous = fs::current_path();
  fs::current_path(folder);
  SystemEnvironment environment;
  HostFileSystem files(environment);
  files.SetStepHook(std::move(hook));
  FakeClock clock({1995, 6, 30}, {10, 0, 0});
  ScriptedTerminal plain(false);
  plain.SetKeyboard(false);
  const int code = RunGenerator({"TLY.CFG"}, plain, clock, files);
  fs::current_path(previous);
  return code;
}

// Where the boards go: a memory-backed folder when there is one, since a kill tests
// atomicity, not the disk, and the runs sync their files.
fs::path Scratch() {
  std::error_code ignored;
  if (fs::is_directory("/dev/shm", ignored) && access("/dev/shm", W_OK) == 0) return "/dev/shm";
  return fs::temp_directory_path();
}

TEST(RunCrash, AKillAtAnyStepLeavesEveryScreenWholeAndTheNextRunCleansUp) {
  testing::TempFolder reference_folder(Scratch());
  testing::TempFolder folder(Scratch());
  const fixture::Board board = CrashBoard();
  fixture::WriteBoard(board, reference_folder.path());
  fixture::WriteBoard(board, folder.path());
  const fs::path screens = folder.path() / "SCREENS";

  // The new screens, and how many steps a whole run takes.
  int steps = 0;
  ASSERT_EQ(RunIn(reference_folder.path(), [&] { ++steps; }), 0);
  std::map<std::string, std::string> fresh;
  for (const std::string& name : testing::ScreenFileNames()) {
    fresh[name] = testing::ReadFile(reference_folder.path() / "SCREENS" / name);
    ASSERT_FALSE(fresh[name].empty()) << name;
  }
  // Creating, writing, syncing and renaming each of the 33 files, and the folder's sync.
  ASSERT_GE(steps, 33 * 4 + 1);

  int left_behind = 0;  // kills after which a temporary file was still there
  for (int k = 1; k <= steps; ++k) {
    SCOPED_TRACE("killed after step " + std::to_string(k));
    for (const std::string& name : testing::ScreenFileNames()) {
      std::ofstream(screens / name, std::ios::binary | std::ios::trunc) << "old " << name;
    }
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int step = 0;
      RunIn(folder.path(), [&] {
        if (++step == k) raise(SIGKILL);
      });
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    for (const std::string& name : testing::ScreenFileNames()) {
      const std::string bytes = testing::ReadFile(screens / name);
      EXPECT_TRUE(bytes == "old " + name || bytes == fresh[name]) << name;
    }
    for (const auto& entry : fs::directory_iterator(screens)) {
      if (entry.path().filename().string()[0] == '.') ++left_behind;
    }
  }
  // Kills in the middle leave temporary files, which a run cannot remove once it is killed.
  EXPECT_GT(left_behind, 0);

  ASSERT_EQ(RunIn(folder.path(), {}), 0);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(screens)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  std::vector<std::string> expected = testing::ScreenFileNames();
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);
  for (const std::string& name : testing::ScreenFileNames())
    EXPECT_EQ(testing::ReadFile(screens / name), fresh[name]);
}

}  // namespace
}  // namespace tly
