/*
 * Checks the path helpers against tables of literal texts and expected results, one loop to a
 * table. The tables mix DOS and Linux forms, since both separators count in either. A failing row
 * names its input through SCOPED_TRACE or the streamed text, so a new case needs only a new row.
 */
#include "model/dos_path.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tly {
namespace {

TEST(SplitDosPath, DriveRootAndNames) {
  struct Case {
    std::string text;
    std::optional<char> drive;
    bool rooted;
    std::vector<std::string> names;
    // Counts what follows the drive, separators included, up to the NUL: "C:\RA\CONFIG.RA" has 15
    // characters, less 2 for the drive, which leaves 13.
    std::size_t length;
  } cases[] = {
      {"C:\\RA\\CONFIG.RA", 'C', true, {"RA", "CONFIG.RA"}, 13},
      {"c:ra/config.ra", 'C', false, {"ra", "config.ra"}, 12},
      {"/srv//bbs/ra/", std::nullopt, true, {"srv", "bbs", "ra"}, 13},
      {"RA\\", std::nullopt, false, {"RA"}, 3},
      {"C:", 'C', false, {}, 0},
      {"1:\\RA", std::nullopt, false, {"1:", "RA"}, 5},  // no drive letter
      {std::string("TLY.CFG\0/junk", 12), std::nullopt, false, {"TLY.CFG"}, 7},
      {"", std::nullopt, false, {}, 0},
      {"..\\.\\A", std::nullopt, false, {"..", ".", "A"}, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const DosPath path = SplitDosPath(c.text);
    EXPECT_EQ(path.drive, c.drive);
    EXPECT_EQ(path.rooted, c.rooted);
    EXPECT_EQ(path.names, c.names);
    EXPECT_EQ(path.length, c.length);
  }
}

// A drive with no separator after it is still a folder part, and a text that ends with a separator
// has an empty name.
TEST(FolderPart, TheFolderWithItsSeparatorAndTheNameAfterIt) {
  struct Case {
    std::string path, folder, name;
  } cases[] = {
      {"C:\\RA\\USERS.BBS", "C:\\RA\\", "USERS.BBS"},
      {"/srv/bbs/screens/TLY_CALL.ANS", "/srv/bbs/screens/", "TLY_CALL.ANS"},
      {"/srv/bbs\\TLY.CFG", "/srv/bbs\\", "TLY.CFG"},
      {"C:USERS.BBS", "C:", "USERS.BBS"},
      {"USERS.BBS", "", "USERS.BBS"},
      {"C:\\RA\\", "C:\\RA\\", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FolderPart(c.path), c.folder) << c.path;
    EXPECT_EQ(NamePart(c.path), c.name) << c.path;
  }
}

TEST(WithClosingBackslash, AppendsOnlyWhenNoSeparatorEndsTheText) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"", "\\"},
      {"C:\\RA", "C:\\RA\\"},
      {"C:\\RA\\", "C:\\RA\\"},
      {"/srv/ra/", "/srv/ra/"},
      {"/srv/ra", "/srv/ra\\"},
      {std::string(30, 'A'), std::string(30, 'A')},
      {std::string(29, 'A'), std::string(29, 'A') + "\\"},
  };
  // A capacity of 30 sits on the edge: 29 letters leave room for the backslash, while 30 letters
  // get it appended and cut off again.
  for (const Case& c : cases) EXPECT_EQ(WithClosingBackslash(c.in, 30), c.out) << c.in;
}

TEST(PathForMessage, APathWithASlashReadsWithSlashesOnly) {
  const std::pair<std::string, std::string> cases[] = {
      {"/srv/bbs/msgbase/USERS.BBS", "/srv/bbs/msgbase/USERS.BBS"},
      {"/srv/bbs/msgbase\\USERS.BBS", "/srv/bbs/msgbase/USERS.BBS"},
      {"C:\\RA\\MSGBASE\\USERS.BBS", "C:\\RA\\MSGBASE\\USERS.BBS"},
      {"C:\\RA/CONFIG.RA", "C:/RA/CONFIG.RA"},
      {"TLY.CFG", "TLY.CFG"},
      {"", ""},
  };
  for (const auto& [path, shown] : cases) EXPECT_EQ(PathForMessage(path), shown) << path;
}

// A text with both separators, or with neither, gets the backslash.
TEST(SeparatorFor, SlashOnlyForAFolderThatUsesSlashesAlone) {
  const std::pair<std::string, char> cases[] = {
      {"/srv/bbs/ra", '/'}, {"ra/bbs", '/'},    {"C:\\RA", '\\'},
      {"RA", '\\'},         {"/srv\\ra", '\\'}, {"", '\\'},
  };
  for (const auto& [folder, separator] : cases)
    EXPECT_EQ(SeparatorFor(folder), separator) << folder;
}

}  // namespace
}  // namespace tly
