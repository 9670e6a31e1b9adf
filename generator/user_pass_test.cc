/*
 * Runs the user pass over small boards kept in memory and checks what it leaves in the totals, the
 * ranking tables and on the terminal. A test describes its users and configuration in a board,
 * UserPassRun turns that into a USERS.BBS file and a prepared run state, and Run drives the pass
 * over it. Tests that need odd bytes, a cut record, a huge base or a failing read change the file
 * in the memory file system between those two steps. The configuration has to be complete before
 * UserPassRun is built, because the tables are cleared from it there.
 */
#include "generator/user_pass.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "testing/memory_file_system.h"
#include "testing/scripted_terminal.h"
#include "tests/board_fixture.h"

namespace tly {
namespace {

// Both constants stand for the same day and must change together: the pass gets its date text from
// kToday, while the records are dated with kTodayText, and today's downloads count only when the
// two texts are equal.
constexpr CalendarDate kToday{1991, 12, 31};
const std::string kTodayText = "12-31-91";

// One user pass over a board in memory, after the run has cleared its tables and totals.
struct UserPassRun {
  // Does what the pass needs done beforehand: the file is in place, the configuration is set
  // before ClearAll uses it, and the date text is made. Changes to the board after this point do
  // not reach the run, but a file replaced or made to fail before Run does, since the pass opens
  // it only then.
  explicit UserPassRun(const fixture::Board& board, bool full_screen = false)
      : terminal(full_screen) {
    terminal.SetKeyboard(false);
    fixture::WriteBoard(board, files);
    run->config = board.config;
    run->tables.ClearAll(run->config);
    run->TodayDate = MakeTodayDate(kToday);
  }
  // The result converts to true when there is a fault, so EXPECT_FALSE on it in the tests means
  // the pass succeeded.
  FileFault Run() { return RunUserPass(*run, files, console); }
  const RunTotals& Totals() const { return run->totals; }

  MemoryFileSystem files;
  // Must stay declared before console, which is built from it: members are initialised in the
  // order of their declaration, whatever order a constructor lists.
  ScriptedTerminal terminal;
  GeneratorConsole console{terminal};
  std::unique_ptr<RunState> run = std::make_unique<RunState>();
};

// The six counters a user record sums and ranks, in the order BoardUser lists them.
struct Counters {
  std::uint16_t posted, calls, uploads, downloads, uploaded_kb, downloaded_kb;
};

// Works on its own copy and sets just the six counters, so a test can give the other fields by
// name and the numbers in one short row. Counters already set in the user passed in are
// overwritten.
fixture::BoardUser WithCounters(fixture::BoardUser user, const Counters& counters) {
  user.PostedCount = counters.posted;
  user.CallCount = counters.calls;
  user.UploadCount = counters.uploads;
  user.DownloadCount = counters.downloads;
  user.UploadedKb = counters.uploaded_kb;
  user.DownloadedKb = counters.downloaded_kb;
  return user;
}

// Lists the occupied entries from rank 1 down. The count tables are ranked by Value and the last
// callers by Date, so an entry with both at 0 is taken as empty. A caller whose date key came out
// as 0 is therefore missing from the list as well.
std::vector<std::string> Names(const RankingTable& table) {
  std::vector<std::string> names;
  for (int p = 1; p <= table.N; ++p) {
    if (table.At(p).Value != 0 || table.At(p).Date != 0) names.push_back(table.At(p).Name.Str());
  }
  return names;
}

// The cases cover padding of one-digit months and days and the years after the century, where 2000
// must give 00 and 2009 must give 09.
TEST(MakeTodayDate, WritesMonthDayAndTheLastTwoDigitsOfTheYear) {
  const std::vector<std::pair<CalendarDate, std::string>> cases = {
      {{1991, 3, 5}, "03-05-91"},  {{1991, 12, 31}, "12-31-91"}, {{2000, 1, 1}, "01-01-00"},
      {{2009, 10, 9}, "10-09-09"}, {{2024, 11, 28}, "11-28-24"},
  };
  for (const auto& [date, text] : cases) {
    EXPECT_EQ(MakeTodayDate(date).View(), text);
  }
}

TEST(UserPass, CountsOnlyWholeRecords) {
  fixture::Board board;
  // No name is given, so the test relies on the fixture's default user not being an unwanted one;
  // otherwise the posted messages would not be summed. With one message per user, the sum tells
  // how many records were taken.
  board.users.resize(4, fixture::BoardUser{.PostedCount = 1});
  UserPassRun pass(board);
  std::vector<std::uint8_t> bytes = fixture::EncodeUsers(board.users);
  bytes.resize(158 * 3 + 100);  // the fourth user is cut short
  // Takes the place of the file the constructor wrote. It has 574 bytes, which is three records of
  // 158 and a rest of 100.
  pass.files.AddFile(fixture::BoardPath(board, "USERS.BBS"), bytes);
  // A cut record at the end is no fault: the pass leaves it out and succeeds.
  EXPECT_FALSE(pass.Run());
  EXPECT_EQ(pass.Totals().UserCount, 3);
  EXPECT_EQ(pass.Totals().MessagesPosted, 3);
  EXPECT_EQ(pass.files.OpenFiles(), 0);
}

struct ProgressCase {
  int users;
  int cells;  // cells drawn, from cell 1
};

TEST(UserPass, FillsTheProgressCellsAtEachStep) {
  // The step is the user count / 10, halves rounded up; cell c fills at attempt step x c,
  // counting the last attempt that reads nothing.
  const std::vector<ProgressCase> cases = {
      {0, 1},     // step 0: cell 1 at attempt 0
      {1, 1},     // step 0
      {4, 1},     // step 0: only the first cell
      {5, 5},     // step 1: cells 1 to 5 at attempts 1 to 5
      {15, 7},    // step 2: attempts 2, 4, ... 14
      {25, 8},    // step 3 (2.5 rounded up): attempts 3, 6, ... 24
      {469, 9},   // step 47: the tenth would need attempt 470
      {470, 10},  // step 47: the tenth cell on the final attempt
      {1000, 10},
  };
  // Attempts are numbered from 0, so n users end with attempt n. With 15 users the step is 2 and
  // the last attempt 15, which reaches cell 7 at 14 but not cell 8 at 16. With step 0 the first
  // cell takes attempt 0, and no later attempt equals 0 again for the second.
  for (const ProgressCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.users) + " users");
    fixture::Board board;
    board.users.resize(c.users);
    UserPassRun pass(board, /*full_screen=*/true);
    EXPECT_FALSE(pass.Run());
    const Screen& screen = pass.terminal.Presented();
    // Six characters lead the track, so from column 4 the ten cells stand in columns 10 to 19.
    // Filled cells are 0xDB, the ones still open 0xB0.
    const std::string expected = std::string("  \xC0\xC4\x10 ") +
                                 std::string(c.cells, static_cast<char>(0xDB)) +
                                 std::string(10 - c.cells, static_cast<char>(0xB0));
    EXPECT_EQ(screen.Text(4, 8, 16), expected);
    // The column behind the tenth cell must stay blank, so a cell too many would show here.
    EXPECT_EQ(screen.Text(20, 8, 1), " ");
    for (int column = 4; column <= 19; ++column) EXPECT_EQ(screen.At(column, 8).attr, Attr(11, 0));
  }
}

TEST(UserPass, WritesItsStatusLine) {
  fixture::Board board;
  // Compared byte for byte with the output, spelling included, so it has to follow the text the
  // pass writes.
  const std::string line = "\xFE Analizing Userbase File";
  UserPassRun full(board, /*full_screen=*/true);
  EXPECT_FALSE(full.Run());
  EXPECT_EQ(full.terminal.Presented().Text(4, 7, static_cast<int>(line.size())), line);
  EXPECT_EQ(full.terminal.Presented().At(4, 7).attr, Attr(11, 0));

  // In plain mode the status line is the only line: the track has no plain form.
  UserPassRun plain(board);
  EXPECT_FALSE(plain.Run());
  EXPECT_EQ(plain.terminal.Lines(), std::vector<std::string>{line});
}

TEST(UserPass, SumsAndCountsEveryTotal) {
  fixture::Board board;
  // The entries before this one are left empty, so the search has to go on past empty entries to
  // find the name.
  board.config.UnwantedUsers[3].Assign("Sysop");
  board.users = {
      WithCounters({.UserName = "Ann Lee",
                    .LastCallDate = kTodayText,
                    .StatusFlags = fixture::kAnsi,
                    .DownloadedKbToday = 20},
                   {7, 5, 2, 3, 50, 65535}),
      WithCounters({.UserName = "Bob Ray",
                    .LastCallDate = "12-30-91",
                    .StatusFlags = fixture::kDeleted,
                    .DownloadedKbToday = 999,  // not today: not added
                    .ExtraFlags = fixture::kAvatar},
                   {65535, 1, 65535, 1, 65535, 10}),
      WithCounters({.UserName = "Sysop",  // unwanted: flags only
                    .LastCallDate = kTodayText,
                    .StatusFlags = fixture::kDeleted | fixture::kAnsi,
                    .DownloadedKbToday = 300,
                    .ExtraFlags = fixture::kAvatar},
                   {900, 800, 700, 600, 500, 400}),
      WithCounters({.UserName = "Cy Dee",
                    .LastCallDate = kTodayText,
                    .StatusFlags = fixture::kDeleted,  // deleted, still summed and ranked
                    .DownloadedKbToday = -1},          // stored as 65535: subtracts 1
                   {1, 2, 1, 1, 1, 1}),
  };
  UserPassRun pass(board);
  EXPECT_FALSE(pass.Run());
  const RunTotals& t = pass.Totals();
  EXPECT_EQ(t.UserCount, 4);
  // The sums name the users in record order, Ann, Bob and Cy; the unwanted Sysop adds nothing to
  // them.
  EXPECT_EQ(t.DownloadTimes, 3 + 1 + 1);
  // Comes to 65538, which no longer fits in 16 bits although each counter in the record does.
  EXPECT_EQ(t.UploadTimes, 2 + 65535 + 1);
  EXPECT_EQ(t.DownloadKb, 65535 + 10 + 1);
  EXPECT_EQ(t.UploadKb, 50 + 65535 + 1);
  EXPECT_EQ(t.MessagesPosted, 7 + 65535 + 1);
  EXPECT_EQ(t.RepeatCallers, 2);  // Ann (5 calls) and Cy (2); Bob has one
  // Bob's 999 is left out for its date and Sysop's 300 for the name, which leaves Ann's 20 and
  // Cy's -1.
  EXPECT_EQ(t.TodayDownloadKb, 20 - 1);
  // Bob, Sysop and Cy. The flag counts take in unwanted users, unlike the sums above.
  EXPECT_EQ(t.DeletedUsers, 3);
  EXPECT_EQ(t.AnsiUsers, 2);
  EXPECT_EQ(t.AvatarUsers, 2);
  EXPECT_EQ(t.TotalCalls, 0);  // the message pass's
  // Ordered by calls, 5, 2 and 1. Bob and Cy are marked deleted and keep their places.
  EXPECT_EQ(Names(pass.run->tables.CallsTable),
            (std::vector<std::string>{"Ann Lee", "Cy Dee", "Bob Ray"}));
}

TEST(UserPass, OffersEachTableItsOwnField) {
  fixture::Board board;
  board.users = {
      WithCounters({.UserName = "Only", .LastCallTime = "09:05", .LastCallDate = "12-31-91"},
                   {6, 5, 3, 4, 1, 2})};
  UserPassRun pass(board);
  EXPECT_FALSE(pass.Run());
  const RankingTables& tables = pass.run->tables;
  // The six counters hold the values 1 to 6, each once, so a table fed from the wrong field shows
  // a wrong number instead of passing by chance.
  const std::vector<std::pair<const RankingTable*, std::uint32_t>> expected = {
      {&tables.UploadKbTable, 1},      {&tables.DownloadKbTable, 2}, {&tables.UploadTimesTable, 3},
      {&tables.DownloadTimesTable, 4}, {&tables.CallsTable, 5},      {&tables.MessagesTable, 6},
  };
  for (const auto& [table, value] : expected) {
    EXPECT_EQ(table->At(1).Name.View(), "Only");
    EXPECT_EQ(table->At(1).Value, value);
  }
  EXPECT_EQ(tables.LastCallersTable.At(1).Name.View(), "Only");
  // The date key puts the year first, then month and day, so that a later day is a larger number;
  // 09:05 becomes 905 in the same way.
  EXPECT_EQ(tables.LastCallersTable.At(1).Date, 911231);
  EXPECT_EQ(tables.LastCallersTable.At(1).Time, 905);
  // The pass over the users must leave this table empty.
  EXPECT_EQ(Names(tables.AreasTable), std::vector<std::string>{});
}

struct UnwantedCase {
  std::string what;
  std::vector<std::string> unwanted;  // the ten entries; missing ones stay empty
  std::string user;
  // Whether the user enters the sums and the rankings; the flag and security counts go up in
  // either case.
  bool counted;
};

TEST(UserPass, UnwantedNamesCompareAsWholeTexts) {
  const std::vector<std::string> ten = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "John Smith"};
  const std::vector<UnwantedCase> cases = {
      {"an exact match", {"John Smith"}, "John Smith", false},
      {"any of the ten", ten, "John Smith", false},
      {"case counts", {"JOHN SMITH"}, "John Smith", true},
      {"a longer name", {"John Smith"}, "John Smithson", true},
      {"a shorter name", {"John Smith"}, "John", true},
      {"an empty name matches an empty entry", {"John Smith"}, "", false},
      {"an empty name with all ten entries filled", ten, "", true},
      {"a name never matches an empty entry", {}, "Ann Lee", true},
  };
  for (const UnwantedCase& c : cases) {
    SCOPED_TRACE(c.what);
    fixture::Board board;
    // A list shorter than ten leaves the remaining entries empty, and those are what an empty user
    // name matches.
    for (std::size_t i = 0; i < c.unwanted.size(); ++i) {
      board.config.UnwantedUsers[i].Assign(c.unwanted[i]);
    }
    board.config.SecLevel[0] = 10;
    board.config.SecDescription[0].Assign("Users");
    board.users = {{.UserName = c.user,
                    .LastCallDate = "xx-xx-xx",  // only a counted user's keys are made
                    .StatusFlags = fixture::kDeleted | fixture::kAnsi,
                    .PostedCount = 4,
                    .SecurityLevel = 10,
                    .CallCount = 2,
                    .ExtraFlags = fixture::kAvatar}};
    UserPassRun pass(board);
    EXPECT_FALSE(pass.Run());
    const RunTotals& t = pass.Totals();
    EXPECT_EQ(t.MessagesPosted, c.counted ? 4 : 0);
    EXPECT_EQ(t.RepeatCallers, c.counted ? 1 : 0);
    EXPECT_EQ(Names(pass.run->tables.CallsTable).size(), c.counted ? 1u : 0u);
    // Two lines means that the date alone failed to convert, so the case also relies on the
    // fixture's default call time being a valid one.
    EXPECT_EQ(pass.terminal.Lines().size(), c.counted ? 2u : 1u);  // status + error line
    // Flags and levels count every record.
    EXPECT_EQ(t.DeletedUsers, 1);
    EXPECT_EQ(t.AnsiUsers, 1);
    EXPECT_EQ(t.AvatarUsers, 1);
    EXPECT_EQ(t.SecurityLevelUsers[0], 1);
  }
}

TEST(UserPass, TodaysDownloadsCountOnlyCallsOfToday) {
  struct Case {
    std::string what;
    std::string last_call_date;
    // Signed, as the pass reads the field: the bits of 65535 count as -1 and can bring the total
    // below zero.
    std::int16_t downloaded_today;
    std::int64_t expected;
  };
  const std::vector<Case> cases = {
      {"a call today", kTodayText, 20, 20},
      {"a stored 65535 is -1", kTodayText, -1, -1},
      {"the largest signed value", kTodayText, 32767, 32767},
      {"a stored 32768 is -32768", kTodayText, -32768, -32768},
      {"another day", "12-30-91", 20, 0},
      {"the same day written differently", "12-31-1991", 20, 0},
      {"the same day, a time in another form", kTodayText, 20, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fixture::Board board;
    // The time is picked by the wording of the case: a description containing "time" gets 9:30,
    // the others 12:00. Rewording a description can therefore change the input.
    board.users = {{.LastCallTime = c.what.find("time") == std::string::npos ? "12:00" : "9:30",
                    .LastCallDate = c.last_call_date,
                    .DownloadedKbToday = c.downloaded_today}};
    UserPassRun pass(board);
    EXPECT_FALSE(pass.Run());
    EXPECT_EQ(pass.Totals().TodayDownloadKb, c.expected);
  }
}

TEST(UserPass, EachSecurityRowWithADescriptionCountsItsLevel) {
  fixture::Board board;
  ConfigRecord& c = board.config;
  c.SecLevel[0] = 10;
  c.SecDescription[0].Assign("Users");
  c.SecLevel[1] = 10;
  c.SecDescription[1].Assign("Also ten");  // the same level: both rows count
  c.SecLevel[2] = 20;                      // no description: an empty row
  c.SecLevel[3] = 0;
  // Level 0 with a description is a real row and counts the user of level 0. The description
  // decides whether a row is in use, not the level.
  c.SecDescription[3].Assign("New");
  c.SecLevel[14] = 64000;
  c.SecDescription[14].Assign("Sysop");
  c.UnwantedUsers[0].Assign("Sysop");
  // Rows 5 to 14 have level 0 and no description: they count nobody.
  for (std::uint16_t level : {10, 10, 20, 0, 64000, 5}) {
    board.users.push_back({.UserName = level == 64000 ? "Sysop" : "User", .SecurityLevel = level});
  }
  UserPassRun pass(board);
  EXPECT_FALSE(pass.Run());
  std::array<std::uint16_t, kSecurityRowCount> expected{};
  expected[0] = 2;
  expected[1] = 2;
  expected[3] = 1;
  expected[14] = 1;  // unwanted, still counted
  // Compares the whole array, so a count in a row that should have stayed at 0 fails the test too.
  EXPECT_EQ(pass.Totals().SecurityLevelUsers, expected);
}

TEST(UserPass, ALastCallThatIsNoNumberWritesTheErrorLineAndRanksWithKeyZero) {
  fixture::Board board;
  // Three places for four callers. It is set before UserPassRun is built, because the table gets
  // its size when it is cleared.
  board.config.TopCount[Info(ScreenId::kLast).top_count_index] = 3;
  board.users = {
      {.UserName = "Good", .LastCallTime = "09:05", .LastCallDate = "12-31-91"},
      {.UserName = "Bad date", .LastCallTime = "10:00", .LastCallDate = "ab-cd-ef"},
      {.UserName = "Bad time", .LastCallTime = "1x:00", .LastCallDate = "12-30-91"},
      {.UserName = "Empty", .LastCallTime = "", .LastCallDate = ""},
  };
  UserPassRun pass(board);
  EXPECT_FALSE(pass.Run());
  // In record order: the bad date, the bad time at its second character, and then two lines for
  // the last user, whose date and time are both empty.
  EXPECT_EQ(pass.terminal.Lines(),
            (std::vector<std::string>{"\xFE Analizing Userbase File", "Error at Position: 1",
                                      "Error at Position: 2", "Error at Position: 1",
                                      "Error at Position: 1"}));
  const RankingTable& last = pass.run->tables.LastCallersTable;
  EXPECT_EQ(last.At(1).Name.View(), "Good");
  EXPECT_EQ(last.At(1).Date, 911231);
  EXPECT_EQ(last.At(1).Time, 905);
  // A bad time only sets the time key to 0; the caller still ranks by date. The caller with the
  // bad date has date key 0 and so does not come before this one.
  EXPECT_EQ(last.At(2).Name.View(), "Bad time");
  EXPECT_EQ(last.At(2).Date, 911230);
  EXPECT_EQ(last.At(2).Time, 0);
  EXPECT_EQ(last.At(3).Date, 0);  // a date key of 0 is an empty entry
}

// How the pass reads the last call out of the record and hands it to the key conversion
// (whose forms call_keys_test.cc covers): each text within its field, the date's error line
// before the time's.
TEST(UserPass, LastCallKeysFromTheTextsOfTheRecord) {
  struct Case {
    std::string time;
    std::string date;
    int time_length_byte;  // -1: the text's own length
    int date_length_byte;
    std::int32_t date_key;
    std::uint16_t time_key;
    std::vector<std::string> error_lines;
  };
  // The expected date keys read as the text with its last two characters moved to the front and
  // the dashes dropped: 1-2-91 gives 9112, and 12-31 gives 3112. Slashes are not dropped, so
  // 12/31/91 turns into 9112/31/ and the error is at position 5.
  const std::vector<Case> cases = {
      {"09:05", "12-31-91", -1, -1, 911231, 905, {}},
      {"9:30", "1-2-91", -1, -1, 9112, 930, {}},         // other forms go the general way
      {"09:05", "12-31-91", 200, 255, 911231, 905, {}},  // length bytes above the capacity
      {"09:05", "12-31-91", 6, 9, 911231, 905, {}},      // one above the capacity
      {"09:05", "12-31-91", 4, 5, 3112, 90, {}},         // "09:0" and "12-31"
      {"ab:cd", "12/31/91", -1, -1, 0, 0, {"Error at Position: 5", "Error at Position: 1"}},
      {"09:05", "12-31-91", 0, 0, 0, 0, {"Error at Position: 1", "Error at Position: 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time + " " + c.date);
    fixture::Board board;
    UserPassRun pass(board);
    std::vector<std::uint8_t> record =
        fixture::EncodeUser({.UserName = "Caller", .LastCallTime = c.time, .LastCallDate = c.date});
    // Bytes 104 and 110 are the length bytes of the time and the date. They are changed after
    // encoding so that the text behind them stays whole: a length that is too large must still
    // yield the full five or eight characters, and a smaller one must cut the text.
    if (c.time_length_byte >= 0) record[104] = static_cast<std::uint8_t>(c.time_length_byte);
    if (c.date_length_byte >= 0) record[110] = static_cast<std::uint8_t>(c.date_length_byte);
    pass.files.AddFile(fixture::BoardPath(board, "USERS.BBS"), record);
    EXPECT_FALSE(pass.Run());
    // Where the expected date key is 0 this entry looks the same as an empty one, so those cases
    // are really told apart by their error lines.
    const RankEntry& entry = pass.run->tables.LastCallersTable.At(1);
    EXPECT_EQ(entry.Date, c.date_key);
    EXPECT_EQ(entry.Time, c.time_key);
    std::vector<std::string> lines = pass.terminal.Lines();
    lines.erase(lines.begin());  // the status line
    EXPECT_EQ(lines, c.error_lines);
  }
}

TEST(UserPass, RanksTheLastCallsOfAFullTable) {
  struct Call {
    std::string name, date, time;
  };
  struct Case {
    std::string what;
    int top_count;
    std::vector<Call> calls;
    std::vector<std::string> expected;
  };
  // In the first case A and B fill the table as B, A. C is older than A and is refused, D equals A
  // and takes its place, and E goes in above B and pushes D out, which leaves E, B.
  const std::vector<Case> cases = {
      {"older days are refused, an equal last entry is replaced",
       2,
       {{"A", "12-30-91", "10:00"},
        {"B", "12-31-91", "09:00"},
        {"C", "12-29-91", "23:59"},
        {"D", "12-30-91", "10:00"},
        {"E", "01-01-92", "00:00"}},
       {"E", "B"}},
      {"a call at the date and time of the last entry replaces it",
       2,
       {{"A", "12-31-91", "12:00"}, {"B", "12-30-91", "10:00"}, {"C", "12-30-91", "10:00"}},
       {"A", "C"}},
      {"an earlier time on the day of the last entry is refused",
       2,
       {{"A", "12-31-91", "12:00"}, {"B", "12-30-91", "10:00"}, {"C", "12-30-91", "09:59"}},
       {"A", "B"}},
      {"a later time on the day of the last entry enters",
       2,
       {{"A", "12-31-91", "12:00"}, {"B", "12-30-91", "08:00"}, {"C", "12-30-91", "08:01"}},
       {"A", "C"}},
      {"a date that is not plain still ranks by its key",
       1,
       {{"Other", "1-2-91", "10:00"}, {"Plain", "01-01-91", "00:00"}},  // 9112, 910101
       {"Plain"}},
      {"no plain date is above a date key past 999999",
       1,
       {{"Large", "9999999", "10:00"}, {"Plain", "12-31-99", "23:59"}},
       {"Large"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fixture::Board board;
    // Has to be set before UserPassRun is built, as the cleared table takes its number of places
    // from the configuration.
    board.config.TopCount[Info(ScreenId::kLast).top_count_index] =
        static_cast<std::uint8_t>(c.top_count);
    for (const Call& call : c.calls) {
      board.users.push_back(
          {.UserName = call.name, .LastCallTime = call.time, .LastCallDate = call.date});
    }
    UserPassRun pass(board);
    EXPECT_FALSE(pass.Run());
    EXPECT_EQ(Names(pass.run->tables.LastCallersTable), c.expected);
  }
}

TEST(UserPass, AFileThatCannotBeOpenedIsAnErrorBoxFault) {
  fixture::Board board;
  UserPassRun pass(board);
  pass.files.FailOpen(fixture::BoardPath(board, "USERS.BBS"), 5);
  const FileFault fault = pass.Run();
  EXPECT_EQ(fault.kind, FileFault::Kind::kErrorBox);
  EXPECT_EQ(fault.error, 5);
  EXPECT_EQ(fault.path, "MSGBASE/USERS.BBS");
  EXPECT_TRUE(pass.terminal.ErrorLines().empty());  // the run shows it
  EXPECT_TRUE(pass.terminal.Lines().empty());       // opened before the status line
}

struct ReadFaultCase {
  std::string what;
  // Sets up the failure on the file at the given path; it runs after the file has been written and
  // before the pass starts.
  std::function<void(MemoryFileSystem&, const std::string&)> fault;
  int error;
  std::int64_t users_taken;  // the records before the fault are still counted
};

// A read or a positioning that fails after the open ends the walk as a run-time fault: never
// a success on the records read so far.
TEST(UserPass, AFailedReadOrPositioningAfterTheOpenIsARuntimeFault) {
  // Offsets are in records of 158 bytes. A failure at 158 * 5, or 17 bytes further on, falls in
  // the sixth record, so five have been taken and the broken one is not. At 158 * 10 all ten are
  // in, and the attempt that would find the end of the file fails instead.
  const std::vector<ReadFaultCase> cases = {
      {"a read at a record's start",
       [](MemoryFileSystem& f, const std::string& p) { f.FailReadsFrom(p, 158 * 5, 100); }, 100, 5},
      {"a read inside a record",
       [](MemoryFileSystem& f, const std::string& p) { f.FailReadsFrom(p, 158 * 5 + 17, 100); },
       100, 5},
      {"a read inside the first record",
       [](MemoryFileSystem& f, const std::string& p) { f.FailReadsFrom(p, 3, 100); }, 100, 0},
      {"a read on the attempt after the last record",
       [](MemoryFileSystem& f, const std::string& p) { f.FailReadsFrom(p, 158 * 10, 100); }, 100,
       10},
      {"the first read of all",
       [](MemoryFileSystem& f, const std::string& p) { f.FailReadsFromNth(p, 1, 100); }, 100, 0},
      {"the read after the records, whichever it is",
       [](MemoryFileSystem& f, const std::string& p) { f.FailPositioningFrom(p, 158 * 10, 156); },
       156, 10},
      {"positioning at the first record",
       [](MemoryFileSystem& f, const std::string& p) { f.FailPositioningFrom(p, 0, 156); }, 156, 0},
  };
  for (const ReadFaultCase& c : cases) {
    SCOPED_TRACE(c.what);
    fixture::Board board;
    board.users.resize(10, fixture::BoardUser{.PostedCount = 1});
    UserPassRun pass(board);
    c.fault(pass.files, fixture::BoardPath(board, "USERS.BBS"));
    const FileFault fault = pass.Run();
    EXPECT_EQ(fault.kind, FileFault::Kind::kRuntimeError);
    EXPECT_EQ(fault.error, c.error);
    EXPECT_EQ(fault.path, "MSGBASE/USERS.BBS");
    // Each user posted one message, so this sum is the number of records taken before the fault.
    EXPECT_EQ(pass.Totals().MessagesPosted, c.users_taken);
    EXPECT_EQ(pass.files.OpenFiles(), 0);
  }
}

// A fault in a later read of a board larger than one read-ahead: the walk has taken some
// records, but not all, and the pass still fails.
TEST(UserPass, ALaterReadFailingInTheMiddleOfALargeBaseIsARuntimeFault) {
  // The base is 3,160,000 bytes long, so that it takes several reads. How many records one read
  // brings is left open: the test only asks that some were taken and some were not.
  for (int nth : {2, 3}) {
    SCOPED_TRACE("read " + std::to_string(nth));
    fixture::Board board;
    UserPassRun pass(board);
    const std::vector<std::uint8_t> one = fixture::EncodeUser({.PostedCount = 1});
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 20000; ++i) bytes.insert(bytes.end(), one.begin(), one.end());
    pass.files.AddFile(fixture::BoardPath(board, "USERS.BBS"), std::move(bytes));
    pass.files.FailReadsFromNth(fixture::BoardPath(board, "USERS.BBS"), nth, 100);
    const FileFault fault = pass.Run();
    EXPECT_EQ(fault.kind, FileFault::Kind::kRuntimeError);
    EXPECT_EQ(fault.error, 100);
    EXPECT_GT(pass.Totals().MessagesPosted, 0);
    EXPECT_LT(pass.Totals().MessagesPosted, 20000);
  }
}

TEST(UserPass, SeventyThousandUsersRunNormally) {
  fixture::Board board;
  board.config.SecLevel[0] = 10;
  board.config.SecDescription[0].Assign("Users");
  UserPassRun pass(board, /*full_screen=*/true);
  // One record is encoded and its bytes repeated, so the users are all alike and each total is a
  // single value times 70000.
  const std::vector<std::uint8_t> one = fixture::EncodeUser(
      {.UserName = "Same", .SecurityLevel = 10, .CallCount = 2, .DownloadedKb = 65535});
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i < 70000; ++i) bytes.insert(bytes.end(), one.begin(), one.end());
  pass.files.AddFile(fixture::BoardPath(board, "USERS.BBS"), std::move(bytes));
  EXPECT_FALSE(pass.Run());
  const RunTotals& t = pass.Totals();
  EXPECT_EQ(t.UserCount, 70000);
  EXPECT_EQ(t.RepeatCallers, 70000);
  EXPECT_EQ(t.DownloadKb, 70000LL * 65535);           // past 32 bits
  EXPECT_EQ(t.SecurityLevelUsers[0], 70000 - 65536);  // 16-bit counters wrap
  // The step is 7000, so the tenth cell falls due at attempt 70000, the last one. An attempt
  // counter of 16 bits would never get there.
  EXPECT_EQ(pass.terminal.Presented().Text(10, 8, 10), std::string(10, static_cast<char>(0xDB)));
}

}  // namespace
}  // namespace tly
