#include "common/message_path.h"

#include <gtest/gtest.h>

#include <string>

namespace tly {
namespace {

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

TEST(SeparatorFor, SlashOnlyForAFolderThatUsesSlashesAlone) {
  const std::pair<std::string, char> cases[] = {
      {"/srv/bbs/ra", '/'}, {"ra/bbs", '/'},    {"C:\\RA", '\\'},
      {"RA", '\\'},         {"/srv\\ra", '\\'}, {"", '\\'},
  };
  for (const auto& [folder, separator] : cases)
    EXPECT_EQ(SeparatorFor(folder), separator) << folder;
}

TEST(ProgramLine, ProgramWhatAndThePathInBrackets) {
  EXPECT_EQ(ProgramLine("tly", "Access denied!", "/srv/bbs/txt/"),
            "tly: Access denied! (/srv/bbs/txt/)");
  EXPECT_EQ(ProgramLine("tlycfg", "ERROR: RA environment variable not found", ""),
            "tlycfg: ERROR: RA environment variable not found");
}

}  // namespace
}  // namespace tly
