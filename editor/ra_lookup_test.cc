/*
 * Runs ReadRaConfig against an in-memory file system and a map-backed environment and checks both
 * its failures and what it returns. A test sets the RA variable, places records built byte by byte
 * in files_, calls Run and then looks at lookup_ and lines_. Exit code 1 stands for a missing or
 * empty variable, 2 for a CONFIG.RA found nowhere and 100 for a record that cannot be read.
 * Environment, files and collected lines carry over from one Run to the next within a test, so
 * later steps build on earlier ones.
 */
#include "editor/ra_lookup.h"

#include <gtest/gtest.h>

#include "testing/map_environment.h"
#include "testing/memory_file_system.h"

namespace tly {
namespace {

// A CONFIG.RA record with counted strings placed at their offsets.
class RaConfigBytes {
 public:
  explicit RaConfigBytes(std::size_t size = kRaConfigRecordSize) : bytes_(size, 0) {}
  // Writes the length byte at offset and the characters behind it: Text(1258, "Linux") puts 5 at
  // 1258 and the letters at 1259 to 1263. The caller keeps the text within the record and within
  // 255 characters, the most the length byte can hold.
  RaConfigBytes& Text(std::size_t offset, std::string_view text) {
    bytes_[offset] = static_cast<std::uint8_t>(text.size());
    std::copy(text.begin(), text.end(), bytes_.begin() + offset + 1);
    return *this;
  }
  std::vector<std::uint8_t> Bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

class ReadRaConfigTest : public ::testing::Test {
 protected:
  ReadRaConfigTest() {
    files_.AddDrive('C');
    files_.AddDirectory("C:\\RA");
  }

  // Runs the lookup; returns the exit code of its failure, its line kept in lines_, or -1
  // when it succeeded.
  int Run() {
    lookup_ = ReadRaConfig(environment_, files_);
    if (!lookup_.failure) return -1;
    // Only a failed run adds a line, so lines_ also counts the failures and stays empty while
    // lookups succeed.
    lines_.push_back(lookup_.failure.line);
    return lookup_.failure.code;
  }

  MapEnvironment environment_;
  MemoryFileSystem files_;
  std::vector<std::string> lines_;
  RaLookup lookup_;
};

TEST_F(ReadRaConfigTest, MissingOrEmptyRaEndsWithCodeOne) {
  EXPECT_EQ(Run(), 1);
  environment_.Set("RA", "");
  EXPECT_EQ(Run(), 1);
  ASSERT_EQ(lines_.size(), 2u);
  EXPECT_EQ(lines_[0], "\xFE ERROR: RA environment variable not found");
  EXPECT_EQ(lines_[1], "\xFE ERROR: RA environment variable not found");
}

TEST_F(ReadRaConfigTest, ConfigNowhereNamesItUnderRaWithOneKindOfSeparator) {
  struct Case {
    std::string ra, line;
  } cases[] = {
      {"C:\\RA", "\xFE ERROR: C:\\RA\\CONFIG.RA not found"},
      {"C:\\RA\\", "\xFE ERROR: C:\\RA\\CONFIG.RA not found"},
      {"/srv/bbs/ra/", "\xFE ERROR: /srv/bbs/ra/CONFIG.RA not found"},
      // A Linux folder is joined with "/".
      {"/srv/bbs/ra", "\xFE ERROR: /srv/bbs/ra/CONFIG.RA not found"},
      {"ra", "\xFE ERROR: ra\\CONFIG.RA not found"},
      // A folder that mixes both reads with "/" throughout.
      {"/srv\\bbs\\ra", "\xFE ERROR: /srv/bbs/ra/CONFIG.RA not found"},
  };
  for (const Case& c : cases) {
    // lines_ grows over the loop, so the size before the run is what shows that this run added
    // exactly one line.
    const std::size_t before = lines_.size();
    environment_.Set("RA", c.ra);
    EXPECT_EQ(Run(), 2) << c.ra;
    ASSERT_EQ(lines_.size(), before + 1) << c.ra;
    EXPECT_EQ(lines_.back(), c.line);
  }
}

TEST_F(ReadRaConfigTest, RaDirGetsItsBackslashBeforeTheFileNameIsFormed) {
  environment_.Set("RA", "C:\\RA");
  files_.AddFile("C:\\RA\\CONFIG.RA", RaConfigBytes().Text(1258, "Under RA").Bytes());
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(lookup_.RaDir, "C:\\RA\\");
  EXPECT_EQ(lookup_.fields.system_name.View(), "Under RA");
  EXPECT_TRUE(lines_.empty());

  // A Linux folder gets a "/".
  environment_.Set("RA", "/srv/bbs/ra");
  // The record on C: is still there, so reading "Linux" shows that the changed variable picks the
  // file.
  files_.AddFile("/srv/bbs/ra/CONFIG.RA", RaConfigBytes().Text(1258, "Linux").Bytes());
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(lookup_.RaDir, "/srv/bbs/ra/");
  EXPECT_EQ(lookup_.fields.system_name.View(), "Linux");
}

TEST_F(ReadRaConfigTest, CurrentFolderCopyComesFirst) {
  environment_.Set("RA", "C:\\RA\\");
  files_.AddFile("C:\\RA\\CONFIG.RA", RaConfigBytes().Text(1258, "Under RA").Bytes());
  files_.AddFile("/WORK/CONFIG.RA", RaConfigBytes().Text(1258, "Current folder").Bytes());
  // Both copies exist and differ in their system name, which tells which of them was read.
  ASSERT_EQ(files_.ChangeDirectory("/WORK"), 0);
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(lookup_.fields.system_name.View(), "Current folder");
  EXPECT_EQ(files_.OpenFiles(), 0);
}

TEST_F(ReadRaConfigTest, ShortOrFailingRecordEndsWithCodeHundredNamingTheFileUnderRa) {
  environment_.Set("RA", "C:\\RA");
  files_.AddFile("C:\\RA\\CONFIG.RA", RaConfigBytes(3000).Bytes());
  EXPECT_EQ(Run(), 100);

  // A record of full length this time, so the code 100 comes from the failing read and not from
  // the size.
  files_.AddFile("C:\\RA\\CONFIG.RA", RaConfigBytes().Bytes());
  files_.FailReadsFrom("C:\\RA\\CONFIG.RA", 0, 100);
  EXPECT_EQ(Run(), 100);

  // A short copy in the current folder is still reported under RA.
  files_.AddFile("/WORK/CONFIG.RA", RaConfigBytes(3185).Bytes());
  ASSERT_EQ(files_.ChangeDirectory("/WORK"), 0);
  EXPECT_EQ(Run(), 100);

  // Whatever the error number of the failed read.
  files_.AddFile("/WORK/CONFIG.RA", RaConfigBytes().Bytes());
  files_.FailReadsFromNth("/WORK/CONFIG.RA", 1, 154);
  EXPECT_EQ(Run(), 100);

  ASSERT_EQ(lines_.size(), 4u);
  for (const std::string& line : lines_) {
    EXPECT_EQ(line, "\xFE ERROR: Cannot read C:\\RA\\CONFIG.RA");
  }
  EXPECT_EQ(files_.OpenFiles(), 0);
}

TEST_F(ReadRaConfigTest, PathFieldsEndWithASeparatorInRecordAndFields) {
  const std::string sixty(60, 'P');
  environment_.Set("RA", "C:\\RA\\");
  // Three paths in three states: the one at 751 lacks its separator, the one at 995 already has it
  // and the one at 812 is empty.
  files_.AddFile(
      "C:\\RA\\CONFIG.RA",
      RaConfigBytes().Text(751, "C:\\RA\\TXT").Text(995, "/srv/bbs/msg/").Text(812, "").Bytes());
  EXPECT_EQ(Run(), -1);
  // The path at 751 is only normalised, in the record.
  EXPECT_EQ(std::string(lookup_.record.begin() + 752, lookup_.record.begin() + 762),
            "C:\\RA\\TXT\\");
  EXPECT_EQ(lookup_.fields.msg_base_dir.View(), "/srv/bbs/msg/");
  EXPECT_EQ(lookup_.fields.display_dir.View(), "\\");
  // The empty path grows from length 0 to 1 and becomes a lone backslash, in the record as well as
  // in display_dir.
  EXPECT_EQ(lookup_.record[812], 1);
  EXPECT_EQ(lookup_.record[813], '\\');
  // Nine characters plus the added separator.
  EXPECT_EQ(lookup_.record[751], 10);

  // A path of 60 characters comes back as it was, with no separator added.
  files_.AddFile("C:\\RA\\CONFIG.RA", RaConfigBytes().Text(995, sixty).Bytes());
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(lookup_.fields.msg_base_dir.View(), sixty);
}

}  // namespace
}  // namespace tly
