/*
 * Checks RunMessagePass against boards written to a file system in memory. Each test sets up a
 * fixture board, builds a MessagePassRun from it, replaces files or plants faults where needed,
 * and then runs the pass. Results are read back from the run state, the ranking table, the
 * terminal and the returned fault. The tests cover how areas pair with their counts, where the
 * walk ends, short files, the status line, and the kind of fault each file gives.
 */
#include "generator/message_pass.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/file_fault.h"
#include "testing/memory_file_system.h"
#include "testing/scripted_terminal.h"
#include "tests/board_fixture.h"

namespace tly {
namespace {

// One message pass over a board in memory, on a plain console that has no keyboard (so an
// error box does not wait).
struct MessagePassRun {
  // The configuration is copied straight from the board, and must be in place before ClearAll,
  // which prepares the tables from it. The board's files are written here too, so a test that
  // wants a damaged file replaces it after construction, while changes to the board itself must
  // come before.
  explicit MessagePassRun(const fixture::Board& board, bool full_screen = false)
      : terminal(full_screen) {
    terminal.SetKeyboard(false);
    fixture::WriteBoard(board, files);
    run->config = board.config;
    run->tables.ClearAll(run->config);
  }
  // A FileFault tests true when something failed, so EXPECT_FALSE on this call means the pass went
  // through.
  FileFault Run() { return RunMessagePass(*run, files, console); }
  // Reads the table in rank order, from place 1 to place N, and leaves out places whose value is
  // 0, so a test can compare just the areas that have messages.
  std::vector<std::pair<std::string, std::uint32_t>> Areas() const {
    std::vector<std::pair<std::string, std::uint32_t>> areas;
    const RankingTable& t = run->tables.AreasTable;
    for (int p = 1; p <= t.N; ++p) {
      if (t.At(p).Value != 0) areas.emplace_back(t.At(p).Name.Str(), t.At(p).Value);
    }
    return areas;
  }

  // Members are initialised in this order, and the console is built on the terminal, so the
  // terminal must stay above it.
  MemoryFileSystem files;
  ScriptedTerminal terminal;
  GeneratorConsole console{terminal};
  std::unique_ptr<RunState> run = std::make_unique<RunState>();
};

// Element i is the count of area i + 1. Areas past the end of the list keep the count the board
// already had, and the list must not be longer than ActivePerArea.
void SetCounts(fixture::Board& board, const std::vector<std::uint16_t>& counts) {
  for (std::size_t i = 0; i < counts.size(); ++i) board.msg_info.ActivePerArea[i] = counts[i];
}

using AreaList = std::vector<std::pair<std::string, std::uint32_t>>;

// Names and counts may differ in length: the last case below has two counts and no area at all.
struct AreaCase {
  std::string what;
  std::vector<std::string> names;     // MESSAGES.RA, record k = area k + 1
  std::vector<std::uint16_t> counts;  // ActivePerArea from area 1
  int top_count;
  AreaList expected;
};

// The empty-name case shows the pairing best: record 1 is skipped along with its count of 99, and
// "Sysop" in record 2 still takes the third count, 7. Were the areas numbered by the names found,
// it would get 99. In the case of equal counts, "First" and "Third" both have 7 and keep their
// file order behind "Second" with 9.
TEST(MessagePass, PairsRecordKWithTheCountOfAreaKPlusOne) {
  const std::string long_name(50, 'n');
  const std::vector<AreaCase> cases = {
      {"ranked by active messages",
       {"General", "Files", "Sysop"},
       {5, 40, 12},
       10,
       {{"Files", 40}, {"Sysop", 12}, {"General", 5}}},
      {"an empty name is skipped but keeps its area number",
       {"General", "", "Sysop"},
       {5, 99, 7},
       10,
       {{"Sysop", 7}, {"General", 5}}},
      {"equal counts rank in file order",
       {"First", "Second", "Third"},
       {7, 9, 7},
       10,
       {{"Second", 9}, {"First", 7}, {"Third", 7}}},
      {"an area with no active messages never enters",
       {"Quiet", "Busy"},
       {0, 3},
       10,
       {{"Busy", 3}}},
      {"the Top X count bounds the table",
       {"a", "b", "c", "d"},
       {1, 2, 3, 4},
       2,
       {{"d", 4}, {"c", 3}}},
      {"a long name is cut to 35 characters", {long_name}, {8}, 10, {{long_name.substr(0, 35), 8}}},
      {"an empty MESSAGES.RA leaves the table empty", {}, {5, 5}, 10, {}},
  };
  for (const AreaCase& c : cases) {
    SCOPED_TRACE(c.what);
    fixture::Board board;
    board.areas = c.names;
    SetCounts(board, c.counts);
    // The limit has to be set before the MessagePassRun is made, since its constructor copies the
    // configuration and prepares the tables.
    board.config.TopCount[Info(ScreenId::kArea).top_count_index] =
        static_cast<std::uint8_t>(c.top_count);
    MessagePassRun pass(board);
    EXPECT_FALSE(pass.Run());
    EXPECT_EQ(pass.Areas(), c.expected);
  }
}

// The third record has 127 of its 128 bytes. Its count of 3 would put it at the top if it were
// taken, so its absence from the list shows that the walk stopped there without a fault.
TEST(MessagePass, ATrailingPartialRecordEndsTheWalk) {
  fixture::Board board;
  board.areas = {"One", "Two"};
  SetCounts(board, {1, 2, 3});
  MessagePassRun pass(board);
  std::vector<std::uint8_t> bytes = fixture::EncodeAreas(board.areas);
  const std::vector<std::uint8_t> third = fixture::EncodeArea("Three");
  bytes.insert(bytes.end(), third.begin(), third.begin() + 127);
  pass.files.AddFile(fixture::BoardPath(board, "MESSAGES.RA"), bytes);
  EXPECT_FALSE(pass.Run());
  EXPECT_EQ(pass.Areas(), (AreaList{{"Two", 2}, {"One", 1}}));
}

// Counts rise with the area number, so area 200 must lead and any later record that slipped in
// would show. The 200th record ends at byte 25,600 and the fault begins at byte 512,000, which
// leaves ample room for a reader that fetches many records at once.
TEST(MessagePass, RecordsPastTheTwoHundredthAreIgnored) {
  fixture::Board board;
  for (int k = 0; k < 5000; ++k) board.areas.push_back("Area " + std::to_string(k + 1));
  for (int n = 0; n < kMsgInfoAreas; ++n) {
    board.msg_info.ActivePerArea[n] = static_cast<std::uint16_t>(n + 1);
  }
  board.config.TopCount[Info(ScreenId::kArea).top_count_index] = 3;
  MessagePassRun pass(board);
  // A fault far beyond the 200th record is never reached.
  pass.files.FailReadsFrom(fixture::BoardPath(board, "MESSAGES.RA"), 4000 * 128, 100);
  EXPECT_FALSE(pass.Run());
  EXPECT_EQ(pass.Areas(), (AreaList{{"Area 200", 200}, {"Area 199", 199}, {"Area 198", 198}}));
  EXPECT_EQ(pass.files.OpenFiles(), 0);
}

// The values sit at the edges: 65535 is the largest 16-bit number, index 199 holds the count of
// area 200, the last one, and 1234567 needs more than 16 bits.
TEST(MessagePass, KeepsTheMessageBaseSummaryAndTheCallTotal) {
  fixture::Board board;
  board.msg_info.FirstMsgNumber = 17;
  board.msg_info.LastMsgNumber = 65535;
  board.msg_info.ActiveTotal = 4321;
  board.msg_info.ActivePerArea[199] = 6;
  board.SystemCalls = 1234567;
  MessagePassRun pass(board);
  EXPECT_FALSE(pass.Run());
  EXPECT_EQ(pass.run->msg_info.FirstMsgNumber, 17);
  EXPECT_EQ(pass.run->msg_info.LastMsgNumber, 65535);
  EXPECT_EQ(pass.run->msg_info.ActiveTotal, 4321);
  EXPECT_EQ(pass.run->msg_info.ActivePerArea[199], 6);
  EXPECT_EQ(pass.run->totals.TotalCalls, 1234567);
  EXPECT_EQ(pass.files.OpenFiles(), 0);
}

// Each pair of bytes is a number with its low byte first, so the ten bytes give 1, 2 and 3 for the
// totals, then 4 and 5 for the first two areas. Area 3 reads as zero and so is missing from the
// list.
TEST(MessagePass, ShortSummaryFilesReadTheMissingBytesAsZero) {
  fixture::Board board;
  board.areas = {"One", "Two", "Three"};
  MessagePassRun pass(board);
  // MSGINFO.BBS of 10 bytes: the three totals and the counts of areas 1 and 2.
  pass.files.AddFile(fixture::BoardPath(board, "MSGINFO.BBS"),
                     std::vector<std::uint8_t>{1, 0, 2, 0, 3, 0, 4, 0, 5, 0});
  // SYSINFO.BBS of 2 bytes: only the low half of the call total.
  pass.files.AddFile(fixture::BoardPath(board, "SYSINFO.BBS"),
                     std::vector<std::uint8_t>{0x34, 0x12});
  pass.run->msg_info.ActivePerArea[2] = 77;  // left over: must be replaced by zero
  // With every bit set beforehand, the expected 0x1234 comes out only if the whole total is
  // replaced; writing just its low half would leave the high bits set.
  pass.run->totals.TotalCalls = -1;
  EXPECT_FALSE(pass.Run());
  EXPECT_EQ(pass.run->msg_info.FirstMsgNumber, 1);
  EXPECT_EQ(pass.run->msg_info.LastMsgNumber, 2);
  EXPECT_EQ(pass.run->msg_info.ActiveTotal, 3);
  EXPECT_EQ(pass.run->msg_info.ActivePerArea[2], 0);
  EXPECT_EQ(pass.Areas(), (AreaList{{"Two", 5}, {"One", 4}}));
  EXPECT_EQ(pass.run->totals.TotalCalls, 0x1234);
}

TEST(MessagePass, WritesItsStatusLine) {
  fixture::Board board;
  MessagePassRun pass(board, /*full_screen=*/true);
  EXPECT_FALSE(pass.Run());
  // The space after \xFE ends the escape, so it is one byte and the string's size is also the
  // number of screen columns to compare.
  const std::string line = "\xFE Analyzing Message Base Files";
  const Screen& screen = pass.terminal.Presented();
  EXPECT_EQ(screen.Text(4, 6, static_cast<int>(line.size())), line);
  for (int i = 0; i < static_cast<int>(line.size()); ++i) {
    EXPECT_EQ(screen.At(4 + i, 6).attr, Attr(11, 0));
  }

  // Without a full screen the same text comes out as a plain line, with no position or colour.
  MessagePassRun plain(board);
  EXPECT_FALSE(plain.Run());
  EXPECT_EQ(plain.terminal.Lines(), std::vector<std::string>{line});
}

// More than one file can be made to fail in a case, which is how the order of opening is tested.
struct OpenFailureCase {
  std::string what;
  std::vector<std::pair<std::string, int>> open_faults;  // file name, DOS error
  int error;
  std::string failed;  // the file the fault names
};

// In the last case two files fail with different errors, 5 and 3. Getting 5 with the path of
// MESSAGES.RA shows that it was tried before MSGINFO.BBS.
TEST(MessagePass, AFileThatCannotBeOpenedIsForTheErrorBox) {
  const std::vector<OpenFailureCase> cases = {
      {"MESSAGES.RA", {{"MESSAGES.RA", 2}}, 2, "MESSAGES.RA"},
      {"MSGINFO.BBS", {{"MSGINFO.BBS", 5}}, 5, "MSGINFO.BBS"},
      {"SYSINFO.BBS", {{"SYSINFO.BBS", 3}}, 3, "SYSINFO.BBS"},
      {"MESSAGES.RA is opened first", {{"MESSAGES.RA", 5}, {"MSGINFO.BBS", 3}}, 5, "MESSAGES.RA"},
  };
  for (const OpenFailureCase& c : cases) {
    SCOPED_TRACE(c.what);
    fixture::Board board;
    MessagePassRun pass(board);
    for (const auto& [name, error] : c.open_faults) {
      pass.files.FailOpen(fixture::BoardPath(board, name), error);
    }
    const FileFault fault = pass.Run();
    EXPECT_EQ(fault.kind, FileFault::Kind::kErrorBox);
    EXPECT_EQ(fault.error, c.error);
    EXPECT_EQ(fault.path, fixture::BoardPath(board, c.failed));
    // The pass shows nothing of it: the run does.
    EXPECT_EQ(pass.terminal.Bells(), 0);
    EXPECT_TRUE(pass.terminal.ErrorLines().empty());
    // When MSGINFO.BBS fails to open, MESSAGES.RA is already open, so this also checks that the
    // early return closes it.
    EXPECT_EQ(pass.files.OpenFiles(), 0);
    // The status line comes before the files are opened.
    EXPECT_EQ(pass.terminal.Lines(), std::vector<std::string>{"\xFE Analyzing Message Base Files"});
  }
}

// The fail function receives the file's full path and plants the fault either from a byte offset
// or from the nth read on.
struct ReadFailureCase {
  std::string what;
  std::string name;
  std::function<void(MemoryFileSystem&, const std::string&)> fail;
  FileFault::Kind kind;
  int error;
};

// A read of MESSAGES.RA or MSGINFO.BBS failing after the open is a fatal run-time error, one of
// SYSINFO.BBS is for the error box; either way the pass takes nothing more.
TEST(MessagePass, AReadFailureAfterTheOpenStopsThePassWithItsKind) {
  using Kind = FileFault::Kind;
  // Offset 200 falls in the second 128-byte record of MESSAGES.RA, which spans bytes 128 to 255.
  // In MSGINFO.BBS the counts start at byte 6, after three 2-byte totals, so the same offset is
  // the count of area 98.
  const std::vector<ReadFailureCase> cases = {
      {"MESSAGES.RA in its second record", "MESSAGES.RA",
       [](MemoryFileSystem& f, const std::string& p) { f.FailReadsFrom(p, 200, 30); },
       Kind::kRuntimeError, 30},
      {"MESSAGES.RA at its first read", "MESSAGES.RA",
       [](MemoryFileSystem& f, const std::string& p) { f.FailReadsFromNth(p, 1, 100); },
       Kind::kRuntimeError, 100},
      // The first read takes every record; the second, the look past the last, fails.
      {"MESSAGES.RA past its last record", "MESSAGES.RA",
       [](MemoryFileSystem& f, const std::string& p) { f.FailReadsFromNth(p, 2, 156); },
       Kind::kRuntimeError, 156},
      {"MSGINFO.BBS in its counts", "MSGINFO.BBS",
       [](MemoryFileSystem& f, const std::string& p) { f.FailReadsFrom(p, 200, 30); },
       Kind::kRuntimeError, 30},
      {"MSGINFO.BBS at its first read", "MSGINFO.BBS",
       [](MemoryFileSystem& f, const std::string& p) { f.FailReadsFromNth(p, 1, 100); },
       Kind::kRuntimeError, 100},
      {"SYSINFO.BBS at its start", "SYSINFO.BBS",
       [](MemoryFileSystem& f, const std::string& p) { f.FailReadsFrom(p, 0, 100); },
       Kind::kErrorBox, 100},
      {"SYSINFO.BBS at its first read", "SYSINFO.BBS",
       [](MemoryFileSystem& f, const std::string& p) { f.FailReadsFromNth(p, 1, 154); },
       Kind::kErrorBox, 154},
  };
  for (const ReadFailureCase& c : cases) {
    SCOPED_TRACE(c.what);
    fixture::Board board;
    board.areas = {"One", "Two", "Three"};
    // A value other than zero, so that the check for a total of 0 below can tell a file that was
    // not taken from one that was.
    board.SystemCalls = 99;
    MessagePassRun pass(board);
    const std::string path = fixture::BoardPath(board, c.name);
    c.fail(pass.files, path);
    const FileFault fault = pass.Run();
    EXPECT_EQ(fault.kind, c.kind);
    EXPECT_EQ(fault.error, c.error);
    EXPECT_EQ(fault.path, path);
    EXPECT_EQ(pass.run->totals.TotalCalls, 0);  // SYSINFO.BBS was not taken
    EXPECT_EQ(pass.terminal.Bells(), 0);
    EXPECT_EQ(pass.files.OpenFiles(), 0);
  }
}

}  // namespace
}  // namespace tly
