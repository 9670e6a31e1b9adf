// The history's part of a run, through the whole run: real SQLite files, a board in memory,
// the fake clock for the run's local time.

#include "generator/history_run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "common/statistic_screens.h"
#include "generator/run.h"
#include "history/history_schema.h"
#include "model/keys.h"
#include "testing/fake_clock.h"
#include "testing/memory_file_system.h"
#include "testing/scripted_terminal.h"
#include "tests/board_fixture.h"
#include "tests/private_mount.h"
#include "tests/temp_folder.h"

namespace tly {
namespace {

using fixture::BoardUser;
using Screens = std::map<std::string, std::vector<std::uint8_t>>;

struct Outcome {
  int code = -1;
  std::vector<std::string> lines;
  std::vector<std::string> error_lines;
};

// One run of tly on the board as it stands in `files`, at the given local time.
Outcome RunAt(MemoryFileSystem& files, const std::vector<std::string>& options, CalendarDate date,
              TimeOfDay time) {
  FakeClock clock(date, time);
  ScriptedTerminal terminal(false);
  terminal.SetKeyboard(false);
  std::vector<std::string> parameters = options;
  parameters.push_back("TLY.CFG");
  Outcome outcome;
  outcome.code = RunGenerator(parameters, terminal, clock, files);
  outcome.lines = terminal.Lines();
  outcome.error_lines = terminal.ErrorLines();
  return outcome;
}

// All 33 screen files, by name.
Screens ScreensOf(const MemoryFileSystem& files) {
  Screens screens;
  for (const ScreenInfo& info : kScreens) {
    for (const char* extension : {".ASC", ".ANS", ".AVT"}) {
      const std::string name = std::string(info.stem) + extension;
      screens[name] = files.FileBytes("SCREENS/" + name);
    }
  }
  return screens;
}

BoardUser User(std::string name, std::uint16_t calls, std::uint16_t uploaded_kb,
               std::uint16_t posted) {
  BoardUser u;
  u.UserName = std::move(name);
  u.CallCount = calls;
  u.UploadedKb = uploaded_kb;
  u.UploadCount = static_cast<std::uint16_t>(uploaded_kb / 100);
  u.DownloadedKb = static_cast<std::uint16_t>(calls * 30);
  u.DownloadCount = static_cast<std::uint16_t>(calls / 2);
  u.PostedCount = posted;
  return u;
}

// A board at the end of November.
fixture::Board NovemberBoard() {
  fixture::Board board;
  board.config.UnwantedUsers[0].Assign("Sysop");
  for (auto& top : board.config.TopCount) top = 10;
  board.users = {User("Sysop", 900, 5000, 300),    User("Ann Lee", 40, 1200, 12),
                 User("Bob Stone", 300, 9000, 80), User("Cy Young", 12, 0, 3),
                 User("Di Moreau", 55, 2300, 40),  User("Ed Kowalski", 1, 0, 0),
                 User("Fay Nakamura", 77, 100, 9), User("Gus Ortega", 8, 800, 1)};
  board.areas = {"General", "", "Trading Post", "Sysop Only"};
  board.msg_info.ActivePerArea = {120, 0, 40, 9};
  board.msg_info.ActiveTotal = 169;
  board.msg_info.FirstMsgNumber = 10;
  board.msg_info.LastMsgNumber = 400;
  board.SystemCalls = 5200;
  return board;
}

// The same board two days into December: callers called, posted and moved files; a user
// joined; a sysop set a counter back; an account was deleted; a new area opened.
fixture::Board DecemberBoard() {
  fixture::Board board = NovemberBoard();
  auto& u = board.users;
  u[0].CallCount += 30;  // the sysop: left out as an unwanted user
  u[1].CallCount += 5;
  u[1].PostedCount += 7;
  u[1].UploadedKb += 700;
  u[1].UploadCount += 7;
  u[2].CallCount += 1;
  u[2].DownloadedKb += 4000;
  u[2].DownloadCount += 9;
  u[3].UploadedKb = 50;  // was 0
  u[3].UploadCount = 1;
  u[4].PostedCount = 2;  // set back from 40: the period counts from 2
  u[4].CallCount += 2;
  u[6].StatusFlags = fixture::kDeleted;  // deleted in the period: left out
  u[6].CallCount += 3;
  u[7].LastCallDate = "12-02-26";
  u[7].DownloadedKbToday = 300;
  u.push_back(User("Hal Newman", 3, 400, 2));
  u.back().LastCallDate = "12-02-26";
  board.areas.push_back("Newcomers");
  board.msg_info.ActivePerArea = {131, 0, 38, 9, 5};  // one message purged from Trading Post
  board.msg_info.ActiveTotal = 183;
  board.msg_info.LastMsgNumber = 425;
  board.SystemCalls = 5250;
  return board;
}

// The board of the counters' differences, as the period's rules read them: each counter's
// growth from November (a counter that went down counts from its new value, a user new in the
// period from zero), the system's calls and active messages likewise, every other field as in
// December. The user deleted in the period is left out of the sums and lists: an unwanted
// user is just that (but one the last callers leave out too, where the period keeps them).
fixture::Board DifferenceBoard(const fixture::Board& start, const fixture::Board& end) {
  fixture::Board board = end;
  auto grown = [](std::uint16_t from, std::uint16_t to) {
    return static_cast<std::uint16_t>(to >= from ? to - from : 0);
  };
  for (std::size_t i = 0; i < board.users.size(); ++i) {
    BoardUser& d = board.users[i];
    const BoardUser from = i < start.users.size() ? start.users[i] : BoardUser{.CallCount = 0};
    d.CallCount = grown(from.CallCount, d.CallCount);
    d.UploadedKb = grown(from.UploadedKb, d.UploadedKb);
    d.UploadCount = grown(from.UploadCount, d.UploadCount);
    d.DownloadedKb = grown(from.DownloadedKb, d.DownloadedKb);
    d.DownloadCount = grown(from.DownloadCount, d.DownloadCount);
    d.PostedCount = grown(from.PostedCount, d.PostedCount);
  }
  board.config.UnwantedUsers[1].Assign("Fay Nakamura");
  board.SystemCalls = end.SystemCalls - start.SystemCalls;
  board.msg_info.ActiveTotal = end.msg_info.ActiveTotal - start.msg_info.ActiveTotal;
  for (std::size_t k = 0; k < board.msg_info.ActivePerArea.size(); ++k) {
    board.msg_info.ActivePerArea[k] =
        grown(start.msg_info.ActivePerArea[k], end.msg_info.ActivePerArea[k]);
  }
  return board;
}

class HistoryRunTest : public ::testing::Test {
 protected:
  std::string HistoryPath() const { return (folder_.path() / "board.history").string(); }
  testing::TempFolder folder_;
};

TEST_F(HistoryRunTest, PeriodScreensAreTheAllTimeScreensOfTheCountersDifferences) {
  const fixture::Board november = NovemberBoard();
  const fixture::Board december = DecemberBoard();
  const std::vector<std::string> history = {"--history", HistoryPath()};
  const std::vector<std::string> month = {"--history", HistoryPath(), "--period", "month"};

  MemoryFileSystem files;
  fixture::WriteBoard(november, files);
  ASSERT_EQ(RunAt(files, history, {2026, 11, 30}, {23, 30, 0}).code, 0);
  // Recording a history changes nothing of the all-time screens.
  MemoryFileSystem plain;
  fixture::WriteBoard(november, plain);
  ASSERT_EQ(RunAt(plain, {}, {2026, 11, 30}, {23, 30, 0}).code, 0);
  EXPECT_EQ(ScreensOf(files), ScreensOf(plain));

  fixture::WriteBoard(december, files);
  const Outcome period = RunAt(files, month, {2026, 12, 2}, {9, 15, 0});
  ASSERT_EQ(period.code, 0) << ::testing::PrintToString(period.error_lines);
  EXPECT_THAT(period.lines, ::testing::Contains("\xFE Screens of this Month"));

  MemoryFileSystem differences;
  fixture::WriteBoard(DifferenceBoard(november, december), differences);
  ASSERT_EQ(RunAt(differences, {}, {2026, 12, 2}, {9, 15, 0}).code, 0);
  Screens expected = ScreensOf(differences);
  // The last callers are those of all time.
  MemoryFileSystem all_time;
  fixture::WriteBoard(december, all_time);
  ASSERT_EQ(RunAt(all_time, {}, {2026, 12, 2}, {9, 15, 0}).code, 0);
  for (const char* name : {"TLY_LAST.ASC", "TLY_LAST.ANS", "TLY_LAST.AVT"}) {
    expected[name] = ScreensOf(all_time)[name];
  }
  const Screens got = ScreensOf(files);
  for (const auto& [name, bytes] : expected) {
    EXPECT_FALSE(bytes.empty()) << name;
    EXPECT_TRUE(got.at(name) == bytes) << name << " differs from the differences' screen";
  }
}

TEST_F(HistoryRunTest, APeriodThatBeganBeforeTheFirstSnapshotSaysSoAndCountsFromIt) {
  MemoryFileSystem files;
  fixture::WriteBoard(NovemberBoard(), files);
  const std::vector<std::string> week = {"--history", HistoryPath(), "--period", "week"};
  // Wednesday 2 December; the week began on Monday 30 November, before the first snapshot.
  const Outcome first = RunAt(files, week, {2026, 12, 2}, {8, 5, 0});
  ASSERT_EQ(first.code, 0);
  EXPECT_THAT(first.lines, ::testing::Contains("\xFE History begins 12-02-26 08:05"));
  fixture::WriteBoard(DecemberBoard(), files);
  const Outcome second = RunAt(files, week, {2026, 12, 3}, {8, 5, 0});
  EXPECT_THAT(second.lines, ::testing::Contains("\xFE History begins 12-02-26 08:05"));
  // Next week the period begins after the first snapshot: nothing to say.
  const Outcome later = RunAt(files, week, {2026, 12, 8}, {8, 5, 0});
  EXPECT_THAT(later.lines,
              ::testing::Not(::testing::Contains(::testing::StartsWith("\xFE History begins"))));
}

// A history that cannot be used: the error line names it, the exit code says why, and the
// screens of the last good run stay as they were.
TEST_F(HistoryRunTest, AHistoryThatCannotBeUsedFailsTheRunAndKeepsTheOldScreens) {
  auto run_sql = [](const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
  };
  struct Case {
    std::string name;
    std::function<std::string(const std::string& folder)> make;  // gives the history's path
    int code;
    std::string message;
  };
  const Case cases[] = {
      {"not a database",
       [](const std::string& folder) {
         const std::string path = folder + "/junk.history";
         std::ofstream(path) << std::string(8192, 'j');
         return path;
       },
       100, "history is not a history database"},
      {"a newer version",
       [&](const std::string& folder) {
         const std::string path = folder + "/newer.history";
         run_sql(path, ("PRAGMA application_id = " + std::to_string(kHistoryApplicationId) +
                        "; PRAGMA user_version = 9; CREATE TABLE later (a);")
                           .c_str());
         return path;
       },
       100, "history was written by a newer version of tly"},
      {"no such folder",
       [](const std::string& folder) { return folder + "/missing/board.history"; }, 3,
       "history cannot be opened or made"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem files;
    fixture::WriteBoard(NovemberBoard(), files);
    ASSERT_EQ(RunAt(files, {}, {2026, 11, 30}, {23, 0, 0}).code, 0);
    const Screens before = ScreensOf(files);
    const std::string path = c.make(folder_.path().string());
    fixture::WriteBoard(DecemberBoard(), files);
    const Outcome failed = RunAt(files, {"--history", path}, {2026, 12, 2}, {9, 0, 0});
    EXPECT_EQ(failed.code, c.code);
    EXPECT_THAT(failed.error_lines,
                ::testing::ElementsAre("tly: " + c.message + " (" + path + ")"));
    EXPECT_TRUE(ScreensOf(files) == before);
  }
}

// On a terminal the error box waits for Enter; its line names the file below the screen.
TEST_F(HistoryRunTest, OnATerminalTheErrorBoxWaitsAndTheLineNamesTheHistory) {
  MemoryFileSystem files;
  fixture::WriteBoard(NovemberBoard(), files);
  const std::string path = folder_.path().string() + "/junk.history";
  std::ofstream(path) << std::string(8192, 'j');
  FakeClock clock({2026, 12, 2}, {9, 0, 0});
  ScriptedTerminal terminal(true);
  terminal.AddKeys({'x', key::kEnter});
  EXPECT_EQ(RunGenerator({"--history", path, "TLY.CFG"}, terminal, clock, files), 100);
  EXPECT_EQ(terminal.KeysLeft(), 0u);
  EXPECT_THAT(terminal.ErrorLines(),
              ::testing::ElementsAre("tly: history is not a history database (" + path + ")"));
  EXPECT_FALSE(files.HasFile("SCREENS/TLY_CALL.ASC"));
}

TEST_F(HistoryRunTest, ARunHoldingTheHistoryMakesTheNextWaitThenFail) {
  MemoryFileSystem files;
  fixture::WriteBoard(NovemberBoard(), files);
  ASSERT_EQ(RunAt(files, {"--history", HistoryPath()}, {2026, 11, 30}, {23, 0, 0}).code, 0);
  const Screens before = ScreensOf(files);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(HistoryPath().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  fixture::WriteBoard(DecemberBoard(), files);
  const Outcome busy = RunAt(files, {"--history", HistoryPath()}, {2026, 12, 2}, {9, 0, 0});
  EXPECT_EQ(busy.code, 33);
  EXPECT_THAT(busy.error_lines,
              ::testing::ElementsAre("tly: history is in use by another run of tly; try again "
                                     "later (" +
                                     HistoryPath() + ")"));
  EXPECT_TRUE(ScreensOf(files) == before);

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(RunAt(files, {"--history", HistoryPath()}, {2026, 12, 2}, {9, 1, 0}).code, 0);
}

// A full disk and a read-only one, each in a file system of the test's own.
TEST(HistoryRunFileSystem, AFullOrReadOnlyDiskFailsTheRunAndKeepsTheOldScreens) {
  struct Case {
    std::string name;
    void (*spoil)(const std::string& folder);
    int code;
    std::string message;
  };
  const Case cases[] = {
      {"full", [](const std::string& folder) { testing::FillUp(folder); }, 101,
       "history cannot be written: the disk is full"},
      {"read-only", [](const std::string& folder) { testing::RemountReadOnly(folder); }, 150,
       "history cannot be written (read-only)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<int> result =
        testing::InPrivateFileSystem(2048, [&](const std::string& folder) {
          const std::string path = folder + "/board.history";
          MemoryFileSystem files;
          fixture::WriteBoard(NovemberBoard(), files);
          if (RunAt(files, {"--history", path}, {2026, 11, 30}, {23, 0, 0}).code != 0) return 1;
          const Screens before = ScreensOf(files);
          fixture::BoardUser joined = User("Iris Quell", 1, 0, 0);
          fixture::Board december = DecemberBoard();
          for (int i = 0; i < 3000; ++i) {
            joined.UserName = "Newcomer " + std::to_string(i);
            december.users.push_back(joined);
          }
          fixture::WriteBoard(december, files);
          c.spoil(folder);
          const Outcome failed = RunAt(files, {"--history", path}, {2026, 12, 2}, {9, 0, 0});
          if (failed.code != c.code) return 2;
          if (failed.error_lines !=
              std::vector<std::string>{"tly: " + c.message + " (" + path + ")"}) {
            return 3;
          }
          return ScreensOf(files) == before ? 0 : 4;
        });
    if (!result) GTEST_SKIP() << "no private mounts on this machine";
    EXPECT_EQ(*result, 0);
  }
}

TEST_F(HistoryRunTest, CheckSaysWhetherTheHistoryIsSound) {
  MemoryFileSystem files;
  fixture::WriteBoard(NovemberBoard(), files);
  ASSERT_EQ(RunAt(files, {"--history", HistoryPath()}, {2026, 11, 30}, {23, 0, 0}).code, 0);
  FakeClock clock({2026, 12, 1}, {0, 0, 0});
  ScriptedTerminal terminal(false);
  EXPECT_EQ(RunGenerator({"--history", HistoryPath(), "--check"}, terminal, clock, files), 0);
  EXPECT_THAT(terminal.Lines(),
              ::testing::ElementsAre("tly: history is sound (" + HistoryPath() + ")"));

  ScriptedTerminal missing(false);
  const std::string nowhere = folder_.path().string() + "/none.history";
  EXPECT_EQ(RunGenerator({"--history", nowhere, "--check"}, missing, clock, files), 3);
  EXPECT_FALSE(std::filesystem::exists(nowhere)) << "a check makes no file";
}

}  // namespace
}  // namespace tly
