#include "history/sqlite_history.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "history/change_detection.h"
#include "testing/fake_clock.h"
#include "tests/board_fixture.h"
#include "tests/private_mount.h"
#include "tests/temp_folder.h"

namespace tly {
namespace {

using fixture::BoardUser;
using Kind = HistoryFault::Kind;

FakeClock& TestClock() {
  static FakeClock clock({2026, 12, 1}, {12, 0, 0});
  return clock;
}

std::unique_ptr<SqliteHistory> OpenHistory(const std::string& path,
                                           SqliteHistory::Mode mode = SqliteHistory::Mode::kWrite,
                                           Clock& clock = TestClock()) {
  std::unique_ptr<SqliteHistory> history;
  const HistoryFault fault = SqliteHistory::Open(path, mode, clock, history);
  EXPECT_FALSE(fault) << fault.Message() << ": " << fault.detail;
  return history;
}

struct Board {
  std::vector<BoardUser> users;
  SystemCounters system;
  std::vector<AreaCounters> areas;
};

// One run's whole transaction, as the generator makes it.
HistoryFault Record(SqliteHistory& history, const LocalTime& taken, const Board& board,
                    bool commit = true) {
  if (HistoryFault f = history.Begin()) return f;
  if (HistoryFault f = history.LoadState()) return f;
  std::int64_t id = 0;
  if (HistoryFault f = history.AddSnapshot(taken, board.system, board.areas, id)) return f;
  ChangeDetector detector(history, history);
  if (history.FullSnapshotDue()) detector.RecordEveryUser();
  for (std::size_t p = 0; p < board.users.size(); ++p) {
    const std::vector<std::uint8_t> record = fixture::EncodeUser(board.users[p]);
    detector.Take(p, UserRecord(record));
  }
  const std::vector<UserChange> changes = detector.Finish(board.users.size());
  if (HistoryFault f = history.WriteUserChanges(changes)) return f;
  if (HistoryFault f = history.SaveState(detector.PositionCount(), detector.ChangedMarks(),
                                         detector.ChangedFingerprints())) {
    return f;
  }
  return commit ? history.Commit() : HistoryFault{};
}

// Each user's calls over the period from `baseline` to `end`, by name.
std::map<std::string, std::vector<std::pair<std::int64_t, int>>> CallSeries(SqliteHistory& history,
                                                                            std::int64_t baseline,
                                                                            std::int64_t end) {
  std::map<std::string, std::vector<std::pair<std::int64_t, int>>> series;
  const HistoryFault fault = history.ForEachUserSeries(
      baseline, end, [&](const HistoryUser& user, std::span<const UserSeriesRow> rows) {
        for (const UserSeriesRow& row : rows) {
          series[user.name].push_back(
              {row.snapshot, row.counters.absent ? -1 : row.counters.calls});
        }
      });
  EXPECT_FALSE(fault) << fault.Message();
  return series;
}

BoardUser User(std::string name, std::uint16_t calls) {
  return {.UserName = std::move(name), .CallCount = calls};
}

class SqliteHistoryTest : public ::testing::Test {
 protected:
  std::string Path() const { return (folder_.path() / "board.history").string(); }
  testing::TempFolder folder_;
};

using Series = std::map<std::string, std::vector<std::pair<std::int64_t, int>>>;

TEST_F(SqliteHistoryTest, KeepsOnlyChangesAndReadsThemBackByPeriod) {
  auto history = OpenHistory(Path());
  Board board{{User("Ann", 1), User("Bob", 5)}, {100, 10, 1, 10}, {{1, "General", 10}}};
  ASSERT_FALSE(Record(*history, {2026, 11, 30, 23, 0, 0}, board));
  board.users[1].CallCount = 6;
  board.system.total_calls = 101;
  ASSERT_FALSE(Record(*history, {2026, 12, 1, 1, 0, 0}, board));
  board.users.push_back(User("Cy", 1));
  board.areas = {{1, "General", 12}, {2, "Chat", 3}};
  ASSERT_FALSE(Record(*history, {2026, 12, 2, 1, 0, 0}, board));
  history.reset();

  // Read on its own, as another program would.
  auto reader = OpenHistory(Path(), SqliteHistory::Mode::kRead);
  std::vector<SnapshotRecord> snapshots;
  ASSERT_FALSE(reader->Snapshots(1, 10, snapshots));
  ASSERT_EQ(snapshots.size(), 3u);
  EXPECT_EQ(LocalTimeText(snapshots[1].taken), "2026-12-01 01:00:00");
  EXPECT_EQ(snapshots[1].system, (SystemCounters{101, 10, 1, 10}));
  ASSERT_FALSE(reader->SnapshotsTaken({2026, 12, 1}, {2026, 12, 31}, snapshots));
  EXPECT_EQ(snapshots.size(), 2u);

  // The month began after snapshot 1.
  std::optional<PeriodBaseline> baseline;
  ASSERT_FALSE(reader->FindBaseline({2026, 12, 1}, baseline));
  ASSERT_TRUE(baseline);
  EXPECT_EQ(baseline->snapshot, 1);
  EXPECT_FALSE(baseline->before_history);
  ASSERT_FALSE(reader->FindBaseline({2026, 11, 1}, baseline));
  EXPECT_EQ(baseline->snapshot, 1);
  EXPECT_TRUE(baseline->before_history);

  // Only what changed has a row: Ann once, Bob twice, Cy from snapshot 3.
  EXPECT_EQ(CallSeries(*reader, 1, 3),
            (Series{{"Ann", {{1, 1}}}, {"Bob", {{1, 5}, {2, 6}}}, {"Cy", {{3, 1}}}}));
  // From a later baseline each user's rows start at its row at that baseline.
  EXPECT_EQ(CallSeries(*reader, 2, 3),
            (Series{{"Ann", {{1, 1}}}, {"Bob", {{2, 6}}}, {"Cy", {{3, 1}}}}));
  EXPECT_EQ(CallSeries(*reader, 1, 2), (Series{{"Ann", {{1, 1}}}, {"Bob", {{1, 5}, {2, 6}}}}));

  std::map<int, std::vector<std::int64_t>> area_rows;
  ASSERT_FALSE(reader->ForEachAreaSeries(1, 3, [&](int area, std::span<const AreaSeriesRow> rows) {
    for (const AreaSeriesRow& row : rows) area_rows[area].push_back(row.active);
  }));
  EXPECT_EQ(area_rows, (std::map<int, std::vector<std::int64_t>>{{1, {10, 12}}, {2, {3}}}));

  std::vector<HistoryUser> users;
  ASSERT_FALSE(reader->Users(users));
  ASSERT_EQ(users.size(), 3u);
  EXPECT_EQ(users[2].name, "Cy");
  EXPECT_EQ(users[2].first_snapshot, 3);
}

TEST_F(SqliteHistoryTest, AUserGoneFromTheFileIsRecordedAbsent) {
  auto history = OpenHistory(Path());
  Board board{{User("Ann", 1), User("Bob", 5)}, {}, {}};
  ASSERT_FALSE(Record(*history, {2026, 12, 1, 1, 0, 0}, board));
  board.users.erase(board.users.begin());
  ASSERT_FALSE(Record(*history, {2026, 12, 1, 2, 0, 0}, board));
  ASSERT_FALSE(Record(*history, {2026, 12, 1, 3, 0, 0}, board));
  EXPECT_EQ(CallSeries(*history, 1, 3), (Series{{"Ann", {{1, 1}, {2, -1}}}, {"Bob", {{1, 5}}}}));
}

// Rows go in snapshot order; once the rows since the last full snapshot reach three a user, a
// snapshot holds every user and every area again, those gone too, and a period reads from the
// last full one.
TEST_F(SqliteHistoryTest, AFullSnapshotNowAndThenKeepsEveryUsersStartWithinReach) {
  auto history = OpenHistory(Path());
  Board board{{User("Ann", 1), User("Bob", 1), User("Cy", 1)},
              {},
              {{1, "General", 5}, {2, "", 0}, {3, "Chat", 2}}};
  for (int run = 1; run <= 11; ++run) {
    board.users[1].CallCount = static_cast<std::uint16_t>(run);
    if (run == 3) board.users.pop_back();  // Cy leaves
    if (run == 3) board.areas[0].active = 7;
    if (run == 11) board.areas[2].active = 4;
    ASSERT_FALSE(Record(*history, {2026, 12, run, 1, 0, 0}, board));
  }
  // Each area's messages from the baseline on, without the rows that only repeat the last.
  auto areas = [&](std::int64_t baseline, std::int64_t end) {
    std::map<int, std::vector<int>> active;
    EXPECT_FALSE(history->ForEachAreaSeries(baseline, end,
                                            [&](int area, std::span<const AreaSeriesRow> rows) {
                                              for (const AreaSeriesRow& row : rows)
                                                active[area].push_back(row.active);
                                            }));
    return active;
  };
  using Areas = std::map<int, std::vector<int>>;
  EXPECT_EQ(areas(1, 11), (Areas{{1, {5, 7}}, {3, {2, 4}}}));
  EXPECT_EQ(areas(6, 10), (Areas{{1, {7}}, {3, {2}}}));
  EXPECT_EQ(areas(10, 11), (Areas{{1, {7}}, {3, {2, 4}}}));
  // Snapshot 1 holds 3 rows, 2 one, 3 two (Cy gone) and 4 to 9 one each: 9 rows for 3 users,
  // so 10 is full.
  EXPECT_EQ(CallSeries(*history, 10, 11),
            (Series{{"Ann", {{10, 1}}}, {"Bob", {{10, 10}, {11, 11}}}, {"Cy", {{10, -1}}}}));
  EXPECT_EQ(CallSeries(*history, 6, 10),
            (Series{{"Ann", {{1, 1}, {10, 1}}},
                    {"Bob", {{6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 10}}},
                    {"Cy", {{3, -1}, {10, -1}}}}));
  EXPECT_EQ(CallSeries(*history, 1, 2),
            (Series{{"Ann", {{1, 1}}}, {"Bob", {{1, 1}, {2, 2}}}, {"Cy", {{1, 1}}}}));
}

// A run keeps its new fingerprints apart until those kept apart would pass a quarter of the
// users (10 of 40 here), then folds them in; either way the next run, in a process of its own,
// finds just what changed since the last committed run, a user changed back included.
TEST_F(SqliteHistoryTest, FingerprintsKeptApartOrFoldedInFindJustWhatChanged) {
  Board board;
  for (int i = 0; i < 40; ++i) board.users.push_back(User("User " + std::to_string(i), 1));
  struct Step {
    std::vector<int> more;  // the users that called once more
    std::vector<int> less;  // the users whose calls went one down
    bool commit;
    int rows_kept_apart;  // after the run
  };
  const Step steps[] = {
      {{}, {}, true, 0},         // the first snapshot: every user, folded in
      {{0, 1, 2}, {}, true, 1},  // 3 kept apart
      {{0, 3, 4}, {}, true, 2},  // 6, user 0 a second time
      {{5}, {0}, false, 2},      // killed before its commit
      {{5, 6}, {0}, true, 3},    // 9: user 0 back to its calls of the second run
      {{7, 8}, {}, true, 0},     // 11: folded in
      {{}, {}, true, 0},        {{1}, {}, true, 1},
  };
  int run = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE("run " + std::to_string(++run));
    Board next = board;
    for (int u : step.more) ++next.users[static_cast<std::size_t>(u)].CallCount;
    for (int u : step.less) --next.users[static_cast<std::size_t>(u)].CallCount;
    auto history = OpenHistory(Path());
    ASSERT_FALSE(Record(*history, {2026, 12, run, 1, 0, 0}, next, step.commit));
    if (step.commit) board = next;
    history.reset();

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Path().c_str(), &db), SQLITE_OK);
    auto count = [&](const char* sql) {
      sqlite3_stmt* s = nullptr;
      sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
      const int n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
      sqlite3_finalize(s);
      return n;
    };
    EXPECT_EQ(count("SELECT count(*) FROM fingerprint_changes"), step.rows_kept_apart);
    if (step.commit) {
      const auto changed = static_cast<int>(step.more.size() + step.less.size());
      EXPECT_EQ(count("SELECT user_rows FROM snapshot ORDER BY id DESC LIMIT 1"),
                run == 1 ? 40 : changed);
    }
    sqlite3_close(db);
  }
}

// The state is read a row at a time in the order of the user file; a file sorted anew asks
// for the users all over, and still every moved user is found unchanged, and a changed one
// changed.
TEST_F(SqliteHistoryTest, AUserFileSortedAnewFindsJustWhatChanged) {
  Board board;
  for (int i = 0; i < 6000; ++i) board.users.push_back(User("User " + std::to_string(i), 1));
  auto rows_of_last_run = [&] {
    sqlite3* db = nullptr;
    sqlite3_open(Path().c_str(), &db);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT user_rows FROM snapshot ORDER BY id DESC LIMIT 1", -1, &s,
                       nullptr);
    const int rows = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
    sqlite3_finalize(s);
    sqlite3_close(db);
    return rows;
  };
  ASSERT_FALSE(Record(*OpenHistory(Path()), {2026, 12, 1, 1, 0, 0}, board));
  // Each record of the first half followed by one of the second: every other record lies in
  // another row of the state.
  Board sorted;
  for (int i = 0; i < 3000; ++i) {
    sorted.users.push_back(board.users[static_cast<std::size_t>(i)]);
    sorted.users.push_back(board.users[static_cast<std::size_t>(i + 3000)]);
  }
  ASSERT_FALSE(Record(*OpenHistory(Path()), {2026, 12, 2, 1, 0, 0}, sorted));
  EXPECT_EQ(rows_of_last_run(), 0);
  sorted.users[4001].CallCount = 2;               // User 5000
  sorted.users.erase(sorted.users.begin() + 10);  // User 5, gone
  ASSERT_FALSE(Record(*OpenHistory(Path()), {2026, 12, 3, 1, 0, 0}, sorted));
  EXPECT_EQ(rows_of_last_run(), 2);
  ASSERT_FALSE(Record(*OpenHistory(Path()), {2026, 12, 4, 1, 0, 0}, sorted));
  EXPECT_EQ(rows_of_last_run(), 0);
  auto history = OpenHistory(Path());
  const Series calls = CallSeries(*history, 3, 4);
  EXPECT_EQ(calls.at("User 5000"), (std::vector<std::pair<std::int64_t, int>>{{3, 2}}));
  EXPECT_EQ(calls.at("User 5"), (std::vector<std::pair<std::int64_t, int>>{{3, -1}}));
}

TEST_F(SqliteHistoryTest, ARunThatDoesNotCommitLeavesNothing) {
  auto history = OpenHistory(Path());
  const Board board{{User("Ann", 1)}, {}, {{1, "General", 4}}};
  ASSERT_FALSE(Record(*history, {2026, 12, 1, 1, 0, 0}, board));
  Board changed = board;
  changed.users[0].CallCount = 2;
  changed.users.push_back(User("Bob", 1));
  ASSERT_FALSE(Record(*history, {2026, 12, 1, 2, 0, 0}, changed, /*commit=*/false));
  history.reset();  // as a process killed before its commit

  history = OpenHistory(Path());
  std::vector<SnapshotRecord> snapshots;
  ASSERT_FALSE(history->Snapshots(1, 10, snapshots));
  EXPECT_EQ(snapshots.size(), 1u);
  // The next run goes on from the last committed one: it sees the same change again.
  const HistoryFault next = Record(*history, {2026, 12, 1, 3, 0, 0}, changed);
  ASSERT_FALSE(next) << next.Message() << ": " << next.detail;
  EXPECT_EQ(CallSeries(*history, 1, 2), (Series{{"Ann", {{1, 1}, {2, 2}}}, {"Bob", {{2, 1}}}}));
  std::vector<std::string> problems;
  ASSERT_FALSE(history->Check(problems));
  EXPECT_THAT(problems, ::testing::IsEmpty());
}

// A history that cannot be used is refused with what is wrong, and left as it was.
TEST_F(SqliteHistoryTest, RefusesWhatIsNotAHistoryOfThisVersion) {
  struct Case {
    std::string name;
    std::function<void(const std::string&)> make;
    Kind kind;
  };
  auto sql = [](const std::string& path, const std::string& text) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, text.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
  };
  const Case cases[] = {
      {"a text file",
       [](const std::string& path) {
         std::ofstream(path) << "NODE 1: LAST CALLER John Smith, 12-25-26 23:01\r\n"
                             << std::string(5000, 'x');
       },
       Kind::kNotDatabase},
      {"another program's database",
       [&](const std::string& path) { sql(path, "CREATE TABLE t (a); INSERT INTO t VALUES (1);"); },
       Kind::kNotDatabase},
      {"a later version",
       [&](const std::string& path) {
         auto history = OpenHistory(path);
         ASSERT_FALSE(Record(*history, {2026, 12, 1}, Board{{User("Ann", 1)}, {}, {}}));
         history.reset();
         sql(path, "PRAGMA user_version = 2;");
       },
       Kind::kNewer},
  };
  for (const Case& c : cases) {
    const std::string path = (folder_.path() / c.name).string();
    c.make(path);
    const auto before = std::filesystem::file_size(path);
    std::unique_ptr<SqliteHistory> history;
    HistoryFault fault =
        SqliteHistory::Open(path, SqliteHistory::Mode::kWrite, TestClock(), history);
    if (!fault) fault = Record(*history, {2026, 12, 2}, Board{{User("Ann", 2)}, {}, {}});
    EXPECT_EQ(fault.kind, c.kind) << c.name << ": " << fault.detail;
    EXPECT_EQ(fault.path, path);
    history.reset();
    EXPECT_EQ(std::filesystem::file_size(path), before) << c.name;
  }
}

TEST_F(SqliteHistoryTest, ADamagedFileIsFoundByTheCheckAndRefusedByARun) {
  {
    auto history = OpenHistory(Path());
    Board board;
    for (int i = 0; i < 400; ++i) board.users.push_back(User("User " + std::to_string(i), 1));
    ASSERT_FALSE(Record(*history, {2026, 12, 1}, board));
  }
  // Scribble over every page but the first (the file's header and its list of tables); the
  // header's bytes 16 and 17 give the page size, big-endian (1: 65,536).
  {
    const auto size = std::filesystem::file_size(Path());
    std::fstream file(Path(), std::ios::in | std::ios::out | std::ios::binary);
    unsigned char header[18] = {};
    file.read(reinterpret_cast<char*>(header), sizeof header);
    const std::size_t page_size =
        header[16] == 0 && header[17] == 1 ? 65536u : std::size_t{header[16]} << 8 | header[17];
    ASSERT_LT(page_size, size);
    file.seekp(static_cast<std::streamoff>(page_size));
    const std::string junk(size - page_size, '\x5A');
    file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
  }
  auto history = OpenHistory(Path());
  std::vector<std::string> problems;
  const HistoryFault checked = history->Check(problems);
  EXPECT_TRUE(checked.kind == Kind::kDamaged || !problems.empty()) << checked.detail;

  Board next;
  for (int i = 0; i < 400; ++i) next.users.push_back(User("User " + std::to_string(i), 2));
  EXPECT_EQ(Record(*history, {2026, 12, 2}, next).kind, Kind::kDamaged);
}

// A second process holds the history: the run waits kHistoryBusyWaitMs on its clock (virtual
// here), then fails.
TEST_F(SqliteHistoryTest, AnotherRunHoldingTheHistoryMakesThisOneWaitThenFail) {
  {
    auto history = OpenHistory(Path());
    ASSERT_FALSE(Record(*history, {2026, 12, 1}, Board{}));
  }
  int locked[2], release[2];
  ASSERT_EQ(pipe(locked), 0);
  ASSERT_EQ(pipe(release), 0);
  const pid_t child = fork();
  if (child == 0) {
    sqlite3* db = nullptr;
    sqlite3_open(Path().c_str(), &db);
    const bool ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    char byte = ok ? 'y' : 'n';
    (void)!write(locked[1], &byte, 1);
    (void)!read(release[0], &byte, 1);
    sqlite3_close(db);
    _exit(0);
  }
  char byte = 0;
  ASSERT_EQ(read(locked[0], &byte, 1), 1);
  ASSERT_EQ(byte, 'y');

  FakeClock clock({2026, 12, 2}, {3, 0, 0});
  auto history = OpenHistory(Path(), SqliteHistory::Mode::kWrite, clock);
  const HistoryFault fault = history->Begin();
  EXPECT_EQ(fault.kind, Kind::kBusy);
  EXPECT_GE(clock.SleptMilliseconds(), kHistoryBusyWaitMs);
  EXPECT_LT(clock.SleptMilliseconds(), kHistoryBusyWaitMs + 1000);

  (void)!write(release[1], &byte, 1);
  int status = 0;
  waitpid(child, &status, 0);
  history = OpenHistory(Path(), SqliteHistory::Mode::kWrite, clock);
  EXPECT_FALSE(Record(*history, {2026, 12, 2}, Board{}));
}

Board ManyUsers(int count, std::uint16_t calls) {
  Board board;
  for (int i = 0; i < count; ++i) {
    board.users.push_back(User("A rather long user name " + std::to_string(i), calls));
  }
  return board;
}

int SnapshotCount(const std::string& path) {
  auto history = OpenHistory(path, SqliteHistory::Mode::kRead);
  std::vector<SnapshotRecord> snapshots;
  if (!history || history->Snapshots(1, 1000, snapshots)) return -1;
  return static_cast<int>(snapshots.size());
}

TEST(SqliteHistoryFileSystem, AFullDiskFailsTheRunAndKeepsTheLastSnapshot) {
  const std::optional<int> code = testing::InPrivateFileSystem(512, [](const std::string& folder) {
    const std::string path = folder + "/board.history";
    auto history = OpenHistory(path);
    if (Record(*history, {2026, 12, 1}, ManyUsers(10, 1))) return 1;
    testing::FillUp(folder);
    const HistoryFault fault = Record(*history, {2026, 12, 2}, ManyUsers(5000, 2));
    if (fault.kind != Kind::kFull) return 2;
    history.reset();
    return SnapshotCount(path) == 1 ? 0 : 3;
  });
  if (!code) GTEST_SKIP() << "no private mounts on this machine";
  EXPECT_EQ(*code, 0);
}

TEST(SqliteHistoryFileSystem, AReadOnlyFileSystemFailsTheRun) {
  const std::optional<int> code = testing::InPrivateFileSystem(1024, [](const std::string& folder) {
    const std::string path = folder + "/board.history";
    {
      auto history = OpenHistory(path);
      if (Record(*history, {2026, 12, 1}, ManyUsers(10, 1))) return 1;
    }
    if (!testing::RemountReadOnly(folder)) return 4;
    std::unique_ptr<SqliteHistory> history;
    HistoryFault fault =
        SqliteHistory::Open(path, SqliteHistory::Mode::kWrite, TestClock(), history);
    if (!fault) fault = Record(*history, {2026, 12, 2}, ManyUsers(10, 2));
    if (fault.kind != Kind::kReadOnly) return 2;
    history.reset();
    return SnapshotCount(path) == 1 ? 0 : 3;
  });
  if (!code) GTEST_SKIP() << "no private mounts on this machine";
  EXPECT_EQ(*code, 0);
}

TEST(SqliteHistoryFileSystem, AFolderThatDoesNotExistCannotHoldAHistory) {
  std::unique_ptr<SqliteHistory> history;
  const HistoryFault fault = SqliteHistory::Open("/nonexistent-folder/board.history",
                                                 SqliteHistory::Mode::kWrite, TestClock(), history);
  EXPECT_EQ(fault.kind, Kind::kCannotOpen);
  EXPECT_EQ(fault.path, "/nonexistent-folder/board.history");
}

}  // namespace
}  // namespace tly
