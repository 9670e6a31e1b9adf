// A FIFO in place of any input: the built programs refuse it at once as "Access denied!" (5)
// instead of waiting in open() for a writer that never comes.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/process_runner.h"
#include "tests/temp_folder.h"

namespace tly {
namespace {

namespace fs = std::filesystem;

void ReplaceByFifo(const fs::path& path) {
  fs::remove(path);
  ASSERT_EQ(mkfifo(path.c_str(), 0644), 0) << path;
}

TEST(TlyFifo, EveryInputOfTheGeneratorIsRefusedAtOnce) {
  for (const char* input : {"TLY.CFG", "RA/CONFIG.RA", "RA/MESSAGES.RA", "RA/SYSINFO.BBS",
                            "MSGBASE/MSGINFO.BBS", "MSGBASE/USERS.BBS"}) {
    SCOPED_TRACE(input);
    testing::TempFolder board;
    const testing::ProcessResult made =
        testing::RunPiped({MKBOARD_BIN, board.path().string(), "--users", "5"}, {}, "");
    ASSERT_EQ(made.exit_code, 0) << made.err;
    ReplaceByFifo(board.path() / input);
    const testing::ProcessResult run =
        testing::RunPiped({TLY_BIN, "TLY.CFG"}, {}, board.path().string());
    EXPECT_EQ(run.exit_code, 5);  // not -1: the run did not hang
    EXPECT_NE(run.err.find("Access denied!"), std::string::npos) << run.err;
  }
}

TEST(TlycfgFifo, TheRemoteAccessConfigurationIsNotWaitedFor) {
  testing::TempFolder board;
  const testing::ProcessResult made =
      testing::RunPiped({MKBOARD_BIN, board.path().string(), "--users", "5"}, {}, "");
  ASSERT_EQ(made.exit_code, 0) << made.err;
  ReplaceByFifo(board.path() / "RA/CONFIG.RA");
  const testing::ProcessResult run = testing::RunPiped(
      {TLYCFG_BIN}, {{"RA", (board.path() / "RA").string()}}, board.path().string());
  EXPECT_NE(run.exit_code, -1) << "the editor waited for the FIFO";
  EXPECT_NE(run.exit_code, 0);
}

}  // namespace
}  // namespace tly
