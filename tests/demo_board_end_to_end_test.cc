// The demo board writer as a newcomer meets it: the callers' last calls lie before now, and
// its closing hint runs a tly that is really there.

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "common/ra_records.h"
#include "tests/process_runner.h"
#include "tests/temp_folder.h"

namespace tly {
namespace {

namespace fs = std::filesystem;

// YYYYMMDDHHMM of a last call (MM-DD-YY and HH:MM) or of the local time, comparable as numbers.
long long CallKey(std::string_view date, std::string_view time) {
  const auto number = [](std::string_view text, std::size_t at) {
    return std::stoll(std::string(text.substr(at, 2)));
  };
  return (((2000 + number(date, 6)) * 100 + number(date, 0)) * 100 + number(date, 3)) * 10000 +
         number(time, 0) * 100 + number(time, 3);
}

long long NowKey() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  return ((1900LL + t.tm_year) * 100 + t.tm_mon + 1) * 100 * 10000 + t.tm_mday * 10000LL +
         t.tm_hour * 100 + t.tm_min;
}

TEST(DemoBoard, NoLastCallLiesAfterNow) {
  testing::TempFolder board;
  // Enough users that many called today, at every hour the writer likes.
  const testing::ProcessResult made =
      testing::RunPiped({DEMO_BOARD_BIN, board.path().string(), "--users", "3000"}, {}, "");
  ASSERT_EQ(made.exit_code, 0) << made.err;
  const long long now = NowKey();
  std::ifstream in(board.path() / "MSGBASE" / "USERS.BBS", std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  ASSERT_EQ(bytes.size(), 3000 * kUserRecordSize);
  int today = 0;
  for (std::size_t at = 0; at < bytes.size(); at += kUserRecordSize) {
    const UserRecord user(std::span<const std::uint8_t>(bytes).subspan(at, kUserRecordSize));
    const long long call = CallKey(user.LastCallDate(), user.LastCallTime());
    EXPECT_LE(call, now) << user.UserName() << " " << user.LastCallDate() << " "
                         << user.LastCallTime();
    if (call / 10000 == now / 10000) ++today;
  }
  EXPECT_GE(today, 1);  // the sysop called today
}

// The hint's last line for each place tly may be: on the PATH, built beside the writer, nowhere.
TEST(DemoBoard, TheClosingHintNamesATlyThatIsThere) {
  testing::TempFolder board;
  testing::TempFolder elsewhere;
  const fs::path with_tly = elsewhere.path() / "bin";
  fs::create_directories(with_tly);
  std::ofstream(with_tly / "tly") << "#!/bin/sh\n";
  const fs::path lone_copy = elsewhere.path() / "tly-demo-board";
  fs::copy_file(DEMO_BOARD_BIN, lone_copy);
  const std::string built_tly = fs::canonical(TLY_BIN).string();
  const std::string dir = board.path().string();

  struct HintCase {
    std::string program;
    std::string path;
    std::string hint;
  };
  const HintCase cases[] = {
      {DEMO_BOARD_BIN, with_tly.string() + ":/usr/bin:/bin",
       "Run: cd " + dir + " && tly TLY.CFG\n"},
      {DEMO_BOARD_BIN, "/nonexistent", "Run: cd " + dir + " && " + built_tly + " TLY.CFG\n"},
      {lone_copy.string(), "/nonexistent",
       "tly is not on the PATH yet: make install (or the package) puts it there; then\n"
       "run: cd " +
           dir + " && tly TLY.CFG\n"},
  };
  for (const HintCase& c : cases) {
    SCOPED_TRACE(c.program + " with PATH=" + c.path);
    const testing::ProcessResult made =
        testing::RunPiped({c.program, dir, "--users", "5"}, {{"PATH", c.path}}, "");
    ASSERT_EQ(made.exit_code, 0) << made.err;
    EXPECT_TRUE(made.out.ends_with(c.hint)) << made.out;
  }
}

}  // namespace
}  // namespace tly
