// The history end to end: a month of a board's life made by mkboard, a snapshot a day by the
// real run on the real files, then the month's screens; and tly killed in the middle of a run.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "common/little_endian.h"
#include "common/ra_records.h"
#include "generator/run.h"
#include "os/host_file_system.h"
#include "testing/fake_clock.h"
#include "testing/map_environment.h"
#include "testing/scripted_terminal.h"
#include "tests/process_runner.h"
#include "tests/temp_folder.h"

namespace tly {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// mkboard's board as it stands `day` days on, with folders named in full.
void MakeBoard(const fs::path& folder, int day, int users = 400) {
  const testing::ProcessResult made =
      testing::RunPiped({MKBOARD_BIN, folder.string(), "--users", std::to_string(users), "--days",
                         std::to_string(day), "--active", "10", "--absolute"},
                        {}, "");
  ASSERT_EQ(made.exit_code, 0) << made.err;
}

int RunTly(const std::vector<std::string>& parameters, CalendarDate date, TimeOfDay time) {
  FakeClock clock(date, time);
  ScriptedTerminal terminal(false);
  terminal.SetKeyboard(false);
  MapEnvironment environment;
  HostFileSystem files(environment);
  return RunGenerator(parameters, terminal, clock, files);
}

std::vector<std::vector<std::uint8_t>> Screens(const fs::path& folder) {
  std::vector<std::vector<std::uint8_t>> screens;
  for (const char* stem : {"TLY_AREA", "TLY_ULKB", "TLY_DLKB", "TLY_ULTM", "TLY_DLTM", "TLY_CALL",
                           "TLY_MSGS", "TLY_LAST", "TLY_FILE", "TLY_SYST", "TLY_SECL"}) {
    for (const char* extension : {".ASC", ".ANS", ".AVT"}) {
      screens.push_back(ReadFile(folder / "SCREENS" / (std::string(stem) + extension)));
    }
  }
  return screens;
}

// The end board with each counter the period counts replaced by its growth since the start
// board (mkboard's users keep their places and only grow; new ones come at the end).
void WriteDifferences(const fs::path& start, const fs::path& end) {
  using Layout = UserRecordLayout;
  const std::vector<std::uint8_t> before = ReadFile(start / "MSGBASE" / "USERS.BBS");
  std::vector<std::uint8_t> users = ReadFile(end / "MSGBASE" / "USERS.BBS");
  for (std::size_t at = 0; at + kUserRecordSize <= before.size(); at += kUserRecordSize) {
    for (std::size_t field : {Layout::PostedCount, Layout::CallCount, Layout::UploadCount,
                              Layout::DownloadCount, Layout::UploadedKb, Layout::DownloadedKb}) {
      const std::uint16_t from = GetU16(before, at + field);
      const std::uint16_t to = GetU16(users, at + field);
      PutU16(users, at + field, static_cast<std::uint16_t>(to - from));
    }
  }
  WriteFile(end / "MSGBASE" / "USERS.BBS", users);

  const std::vector<std::uint8_t> info_before = ReadFile(start / "MSGBASE" / "MSGINFO.BBS");
  std::vector<std::uint8_t> info = ReadFile(end / "MSGBASE" / "MSGINFO.BBS");
  for (std::size_t field = 4; field < kMsgInfoRecordSize; field += 2) {  // ActiveTotal, areas
    PutU16(info, field,
           static_cast<std::uint16_t>(GetU16(info, field) - GetU16(info_before, field)));
  }
  WriteFile(end / "MSGBASE" / "MSGINFO.BBS", info);
  std::vector<std::uint8_t> sysinfo = ReadFile(end / "RA" / "SYSINFO.BBS");
  PutS32(sysinfo, 0, GetS32(sysinfo, 0) - GetS32(ReadFile(start / "RA" / "SYSINFO.BBS"), 0));
  WriteFile(end / "RA" / "SYSINFO.BBS", sysinfo);
}

TEST(HistoryEndToEnd, AMonthOfSnapshotsGivesTheMonthsScreens) {
  testing::TempFolder folder("/tmp");
  const fs::path board = folder.path() / "b";
  const std::string history = (folder.path() / "b.history").string();
  const std::string config = (board / "TLY.CFG").string();
  // A snapshot each morning of December, from the 1st to the 31st.
  for (int day = 0; day < 31; ++day) {
    MakeBoard(board, day);
    ASSERT_EQ(RunTly({"--history", history, config}, {2026, 12, 1 + day}, {6, 0, 0}), 0) << day;
  }
  ASSERT_EQ(RunTly({"--history", history, "--period", "month", config}, {2026, 12, 31}, {6, 30, 0}),
            0);
  const auto month = Screens(board);

  // The month began before the first snapshot, so it counts from the board of the 1st.
  const fs::path first = folder.path() / "first";
  const fs::path differences = folder.path() / "d";
  MakeBoard(first, 0);
  MakeBoard(differences, 30);
  WriteDifferences(first, differences);
  ASSERT_EQ(RunTly({(differences / "TLY.CFG").string()}, {2026, 12, 31}, {6, 30, 0}), 0);
  const auto expected = Screens(differences);
  ASSERT_EQ(month.size(), expected.size());
  for (std::size_t i = 0; i < month.size(); ++i) {
    EXPECT_FALSE(expected[i].empty());
    EXPECT_TRUE(month[i] == expected[i]) << "screen file " << i;
  }

  const testing::ProcessResult check =
      testing::RunPiped({TLY_BIN, "--history", history, "--check"}, {}, "");
  EXPECT_EQ(check.exit_code, 0) << check.err;
  EXPECT_EQ(check.out, "tly: history is sound (" + history + ")\n");
}

struct HistoryCounts {
  long snapshots = -1;
  long changes = -1;  // rows of user_change after the first snapshot
  std::string integrity;
};

HistoryCounts Count(const std::string& path) {
  HistoryCounts counts;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
    return counts;
  auto one = [&](const char* sql) {
    sqlite3_stmt* s = nullptr;
    std::string text;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW) {
      const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
      text = t ? t : "";
    }
    sqlite3_finalize(s);
    return text;
  };
  counts.integrity = one("PRAGMA integrity_check");
  counts.snapshots = std::stol(one("SELECT count(*) FROM snapshot"));
  counts.changes = std::stol(one("SELECT count(*) FROM user_change WHERE snapshot > 1"));
  sqlite3_close(db);
  return counts;
}

// Killed at any moment, a run leaves the history with all of its snapshot or none of it, and
// the next run goes on. The moments are only spread over the run: any outcome of each is
// checked, so how fast the machine is does not matter.
TEST(HistoryEndToEnd, ARunKilledAnywhereLeavesTheHistoryWholeAndTheNextRunGoesOn) {
  testing::TempFolder folder("/tmp");
  const fs::path board = folder.path() / "b";
  const std::string history = (folder.path() / "b.history").string();
  const std::string first = (folder.path() / "first.history").string();
  const std::string config = (board / "TLY.CFG").string();
  MakeBoard(board, 0, 20000);
  ASSERT_EQ(testing::RunPiped({TLY_BIN, "--history", first, config}, {}, "").exit_code, 0);
  MakeBoard(board, 1, 20000);
  // What a run that is not disturbed records for the day.
  fs::copy_file(first, history);
  ASSERT_EQ(testing::RunPiped({TLY_BIN, "--history", history, config}, {}, "").exit_code, 0);
  const long day_changes = Count(history).changes;
  ASSERT_GT(day_changes, 0);

  for (int delay_us : {0, 500, 1000, 2000, 3000, 5000, 8000, 12000, 20000, 40000}) {
    SCOPED_TRACE(delay_us);
    fs::copy_file(first, history, fs::copy_options::overwrite_existing);
    fs::remove(history + "-journal");
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
      const int null = open("/dev/null", O_RDWR);
      dup2(null, 0);
      dup2(null, 1);
      dup2(null, 2);
      execl(TLY_BIN, TLY_BIN, "--history", history.c_str(), config.c_str(), nullptr);
      _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);

    // The check, which only reads, sees the history as the killed run left it.
    const testing::ProcessResult check =
        testing::RunPiped({TLY_BIN, "--history", history, "--check"}, {}, "");
    EXPECT_EQ(check.exit_code, 0) << check.err;
    const HistoryCounts killed = Count(history);
    EXPECT_EQ(killed.integrity, "ok");
    EXPECT_TRUE((killed.snapshots == 1 && killed.changes == 0) ||
                (killed.snapshots == 2 && killed.changes == day_changes))
        << killed.snapshots << " snapshots, " << killed.changes << " changes";
    // The next run records what the killed one did not.
    ASSERT_EQ(testing::RunPiped({TLY_BIN, "--history", history, config}, {}, "").exit_code, 0);
    const HistoryCounts next = Count(history);
    EXPECT_EQ(next.snapshots, killed.snapshots + 1);
    EXPECT_EQ(next.changes, day_changes);
  }
}

}  // namespace
}  // namespace tly
