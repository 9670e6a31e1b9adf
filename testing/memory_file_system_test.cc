// The in-memory file system that the programs' tests stand on: its path rules, errors and
// injected faults must match the host's.

#include "testing/memory_file_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "os/file_system.h"

namespace tly {
namespace {

// Turns text into the byte vector that ReplaceFile takes and FileBytes gives back, so contents
// compare with a plain EXPECT_EQ.
std::vector<std::uint8_t> Bytes(std::string_view text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

class MemoryFileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only C: is added, which is why the D: and E: paths in the tests below must give error 15.
    files_.AddDrive('C');
    files_.AddFile("C:\\RA\\CONFIG.RA", "config");
    // Three records of 158 bytes, 474 in all, so a fault placed at offset 158 leaves exactly the
    // first record readable.
    files_.AddFile("C:\\RA\\MSGBASE\\USERS.BBS", std::string(158 * 3, 'u'));
    files_.AddDirectory("C:\\SCREENS");
  }
  MemoryFileSystem files_;
};

TEST_F(MemoryFileSystemTest, OpenFollowsThePathRulesAndErrors) {
  struct Case {
    const char* path;
    int error;
  };
  // The first three rows spell the same file with other case, forward slashes and a ".." step. The
  // rest tell the errors apart: 2 when only the file is missing, 3 when its folder is, 15 for an
  // unknown drive and 5 when the path names a folder.
  const Case cases[] = {
      {"C:\\RA\\CONFIG.RA", 0},
      {"c:/ra/config.ra", 0},
      {"C:\\RA\\MSGBASE\\..\\CONFIG.RA", 0},
      {"C:\\RA\\MISSING.RA", 2},
      {"C:\\NOPE\\CONFIG.RA", 3},
      {"D:\\RA\\CONFIG.RA", 15},
      {"C:\\RA", 5},
  };
  for (const Case& c : cases) {
    OpenResult opened = files_.OpenRead(c.path, Share::kDenyNone);
    EXPECT_EQ(opened.error, c.error) << c.path;
    // A file object must come back exactly when the error is 0, so callers may test either one.
    EXPECT_EQ(opened.file != nullptr, c.error == 0) << c.path;
  }
}

TEST_F(MemoryFileSystemTest, RelativePathsStartAtTheCurrentDirectory) {
  EXPECT_EQ(files_.ChangeDirectory("C:\\RA"), 0);
  EXPECT_EQ(files_.OpenRead("config.ra", Share::kDenyWrite).error, 0);
  EXPECT_EQ(files_.OpenRead("MSGBASE\\USERS.BBS", Share::kDenyNone).error, 0);
  // Both failing changes must leave the current directory as it was; the relative open at the end
  // would give an error if either had moved it.
  EXPECT_EQ(files_.ChangeDirectory("C:\\NOPE"), 3);
  EXPECT_EQ(files_.ChangeDirectory("E:\\"), 15);
  EXPECT_EQ(files_.OpenRead("config.ra", Share::kDenyNone).error, 0);  // still in C:\RA
}

TEST_F(MemoryFileSystemTest, InjectedFaults) {
  // The fault is set with one spelling and met with another, so faults must be matched by the same
  // path rules as files.
  files_.FailOpen("C:\\RA\\CONFIG.RA", 5);
  EXPECT_EQ(files_.OpenRead("c:\\ra\\config.ra", Share::kDenyNone).error, 5);

  // Bytes from 158 on are bad. A 158-byte read at 0 covers 0 to 157 and passes, while one at 100
  // covers 100 to 257 and must fail as a whole.
  files_.FailReadsFrom("C:\\RA\\MSGBASE\\USERS.BBS", 158, 100);
  OpenResult users = files_.OpenRead("C:\\RA\\MSGBASE\\USERS.BBS", Share::kDenyNone);
  ASSERT_EQ(users.error, 0);
  std::vector<std::uint8_t> record(158);
  EXPECT_EQ(users.file->ReadAt(0, record).error, 0);  // the first record lies before the fault
  EXPECT_EQ(users.file->ReadAt(158, record).error, 100);
  EXPECT_EQ(users.file->ReadAt(100, record).error, 100);  // a read reaching into it fails too

  // From the n-th read of each opening on, every read fails, wherever it is.
  files_.AddFile("C:\\RA\\MSGBASE\\MSGINFO.BBS", std::string(406, 'm'));
  // The loop opens the file twice because the count belongs to the opening: if it ran on across
  // openings, the first read of the second pass would fail too. Offset 500 lies behind the 406
  // bytes, and even there the fault wins over an end-of-file result.
  files_.FailReadsFromNth("C:\\RA\\MSGBASE\\MSGINFO.BBS", 2, 154);
  for (int opening = 0; opening < 2; ++opening) {
    OpenResult info = files_.OpenRead("c:\\ra\\msgbase\\msginfo.bbs", Share::kDenyNone);
    ASSERT_EQ(info.error, 0);
    EXPECT_EQ(info.file->ReadAt(0, record).error, 0);
    EXPECT_EQ(info.file->ReadAt(0, record).error, 154);
    EXPECT_EQ(info.file->ReadAt(500, record).error, 154);  // past the end too
  }

  // A fault at creation leaves nothing behind: created stays false and no empty file appears.
  files_.FailCreate("C:\\SCREENS\\TLY_AREA.ASC", 150);
  const WriteResult not_created = files_.ReplaceFile("C:\\SCREENS\\TLY_AREA.ASC", Bytes("x"));
  EXPECT_EQ(not_created.error, 150);
  EXPECT_FALSE(not_created.created);
  EXPECT_FALSE(files_.HasFile("C:\\SCREENS\\TLY_AREA.ASC"));

  files_.AddFile("C:\\SCREENS\\TLY_ULKB.ASC", "old");
  // A write fault strikes after creation, so created is true although the error is set, and the
  // old contents must survive unchanged.
  files_.FailWrite("C:\\SCREENS\\TLY_ULKB.ASC", 101);
  const WriteResult failed = files_.ReplaceFile("C:\\SCREENS\\TLY_ULKB.ASC", Bytes("new"));
  EXPECT_EQ(failed.error, 101);
  EXPECT_TRUE(failed.created);
  EXPECT_EQ(files_.FileBytes("C:\\SCREENS\\TLY_ULKB.ASC"), Bytes("old"));
}

TEST_F(MemoryFileSystemTest, ReplaceFileCreatesOrReportsWhyNot) {
  struct Case {
    const char* path;
    int error;
    bool created;
  };
  const Case cases[] = {
      {"C:\\SCREENS\\TLY_AREA.ANS", 0, true},
      {"C:\\NOPE\\TLY_AREA.ANS", 3, false},
      {"D:\\TLY_AREA.ANS", 15, false},
      {"C:\\SCREENS", 5, false},
  };
  for (const Case& c : cases) {
    const WriteResult result = files_.ReplaceFile(c.path, Bytes("screen"));
    EXPECT_EQ(result.error, c.error) << c.path;
    EXPECT_EQ(result.created, c.created) << c.path;
  }
  // Reads the first row's file back through another spelling, so a replaced file is stored under
  // the same path rules as an added one.
  EXPECT_EQ(files_.FileBytes("c:/screens/tly_area.ans"), Bytes("screen"));
}

TEST_F(MemoryFileSystemTest, ExistsForFilesAndFolders) {
  EXPECT_TRUE(files_.Exists("C:\\RA\\CONFIG.RA"));
  EXPECT_TRUE(files_.Exists("C:\\RA"));
  // A trailing separator still names the folder.
  EXPECT_TRUE(files_.Exists("c:\\ra\\msgbase\\"));
  EXPECT_FALSE(files_.Exists("C:\\RA\\NONE"));
  EXPECT_FALSE(files_.Exists("D:\\RA"));
  files_.Remove("C:\\RA\\CONFIG.RA");
  EXPECT_FALSE(files_.Exists("C:\\RA\\CONFIG.RA"));
}

TEST_F(MemoryFileSystemTest, CountsOpensAndOpenFiles) {
  // The files added in SetUp do not count as opens.
  EXPECT_EQ(files_.Opens(), 0);
  {
    // Each result owns its open file. Leaving the block destroys both, which brings OpenFiles back
    // to 0, while Opens keeps its running total of 2.
    OpenResult first = files_.OpenRead("C:\\RA\\CONFIG.RA", Share::kDenyNone);
    OpenResult second = files_.OpenRead("C:\\RA\\CONFIG.RA", Share::kDenyNone);
    EXPECT_EQ(files_.OpenFiles(), 2);
  }
  EXPECT_EQ(files_.OpenFiles(), 0);
  EXPECT_EQ(files_.Opens(), 2);
}

}  // namespace
}  // namespace tly
