// The host file system on a real temporary folder tree.

#include "os/host_file_system.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "os/file_system.h"
#include "testing/map_environment.h"

namespace tly {
namespace {

namespace fs = std::filesystem;

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

std::vector<std::uint8_t> Bytes(std::string_view text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

// A tree of folders and files under a fresh temporary folder, which is also the current
// directory during the test:
//   drive_c/RA/CONFIG.RA           "config"
//   drive_c/RA/Msgbase/USERS.BBS   "users"
//   drive_c/Lower/mixed.Txt        "mixed"
//   drive_c/link                   a link to nothing
//   short.dat                      10 bytes
// TLY_DRIVE_C maps drive C to drive_c; drive D is not mapped.
class HostFileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tlyHostFsXXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = fs::canonical(pattern).string();
    drive_c_ = root_ + "/drive_c";
    Make("drive_c/RA/CONFIG.RA", "config");
    Make("drive_c/RA/Msgbase/USERS.BBS", "users");
    Make("drive_c/Lower/mixed.Txt", "mixed");
    Make("short.dat", "0123456789");
    fs::create_symlink(root_ + "/nowhere", drive_c_ + "/link");
    environment_.Set("TLY_DRIVE_C", drive_c_);
    previous_cwd_ = fs::current_path();
    fs::current_path(root_);
  }
  void TearDown() override {
    fs::current_path(previous_cwd_);
    std::error_code ignored;
    fs::permissions(drive_c_ + "/RA", fs::perms::owner_all, ignored);
    fs::remove_all(root_, ignored);
  }

  void Make(const std::string& relative, std::string_view content) {
    const fs::path path = fs::path(root_) / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
  }
  std::string Content(const std::string& host_path) {
    std::ifstream in(host_path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // What OpenRead gives for the path: the error, and the file's bytes when it opened.
  std::pair<int, std::string> ReadWhole(std::string_view path) {
    OpenResult opened = files_.OpenRead(path, Share::kDenyNone);
    if (opened.error != 0) return {opened.error, ""};
    std::vector<std::uint8_t> buffer(opened.file->Size());
    const ReadResult read = opened.file->ReadAt(0, buffer);
    EXPECT_EQ(read.error, 0);
    return {0, std::string(buffer.begin(), buffer.begin() + read.bytes)};
  }
  std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string root_, drive_c_;
  fs::path previous_cwd_;
  MapEnvironment environment_;
  HostFileSystem files_{environment_};
};

// The rules both file systems share, and each error, stand in the contract table; these are
// the host's own: its paths, and names that differ from the disk's only in case.
TEST_F(HostFileSystemTest, OpensByTheDosPathRules) {
  const std::pair<std::string, std::string> cases[] = {
      {"C:\\RA/Msgbase\\users.bbs", "users"},
      {"C:\\LOWER\\MIXED.TXT", "mixed"},
      {"C:\\RA\\..\\Lower\\.\\mixed.Txt", "mixed"},
      {"drive_c\\ra\\config.ra", "config"},  // relative to the current directory
      {drive_c_ + "/RA/CONFIG.RA", "config"},
      {Upper(drive_c_ + "/RA/CONFIG.RA"), "config"},  // a host path upper-cased whole
  };
  for (const auto& [path, content] : cases) {
    EXPECT_EQ(ReadWhole(path), std::make_pair(0, content)) << path;
  }
}

TEST_F(HostFileSystemTest, HostPathOfNamesWhereAPathLeadsForAMessage) {
  const std::pair<std::string, std::string> cases[] = {
      {"C:\\RA\\CONFIG.RA", drive_c_ + "/RA/CONFIG.RA"},
      {"c:\\ra\\msgbase\\users.bbs", drive_c_ + "/RA/Msgbase/USERS.BBS"},  // the case on disk
      {Upper(drive_c_) + "/LOWER/MIXED.TXT", drive_c_ + "/Lower/mixed.Txt"},
      {"C:\\RA\\MISSING.RA", drive_c_ + "/RA/MISSING.RA"},  // a missing name as given
      {"C:\\RA\\Gone\\USERS.BBS", drive_c_ + "/RA/Gone/USERS.BBS"},
      {"drive_c/ra/", drive_c_ + "/RA/"},  // relative: from the current directory
      {"short.dat", root_ + "/short.dat"},
      {"D:\\RA\\CONFIG.RA", "D:\\RA\\CONFIG.RA"},  // an unmapped drive leads nowhere
      {"", ""},
  };
  for (const auto& [text, host] : cases) EXPECT_EQ(files_.HostPathOf(text), host) << text;
}

TEST_F(HostFileSystemTest, ExistsForAnyKindOfEntry) {
  struct Case {
    std::string path;
    bool exists;
  };
  const std::vector<Case> cases = {
      {"C:\\RA\\CONFIG.RA", true},
      {"c:\\ra\\config.ra", true},
      {"C:\\RA", true},
      {"C:\\ra\\msgbase\\", true},
      {"C:\\LINK", true},  // a link to nothing is an entry too
      {"C:\\RA\\NONE.RA", false},
      {"C:\\NOPE\\X", false},
      {"D:\\RA", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(files_.Exists(c.path), c.exists) << c.path;
}

TEST_F(HostFileSystemTest, RecordReadsMatchTheFileInAnyOrder) {
  // Larger than the read-ahead, read in records that straddle its blocks, then backwards,
  // then in one piece larger than the read-ahead.
  std::string content;
  for (int i = 0; i < 300000; ++i) content += static_cast<char>((i * 7 + i / 251) & 0xFF);
  Make("big.dat", content);
  OpenResult opened = files_.OpenRead("BIG.DAT", Share::kDenyNone);
  ASSERT_EQ(opened.error, 0);
  constexpr std::size_t kRecord = 158;
  std::vector<std::uint8_t> record(kRecord);
  std::vector<std::uint64_t> offsets;
  for (std::uint64_t offset = 0; offset < content.size(); offset += kRecord) {
    offsets.push_back(offset);
  }
  std::vector<std::uint64_t> backwards(offsets.rbegin(), offsets.rend());
  offsets.insert(offsets.end(), backwards.begin(), backwards.end());
  for (std::uint64_t offset : offsets) {
    const ReadResult read = opened.file->ReadAt(offset, record);
    const std::size_t expected = std::min<std::size_t>(kRecord, content.size() - offset);
    ASSERT_EQ(read.bytes, expected) << offset;
    ASSERT_EQ(std::string(record.begin(), record.begin() + expected),
              content.substr(offset, expected))
        << offset;
  }
  std::vector<std::uint8_t> large(200000);
  ASSERT_EQ(opened.file->ReadAt(1000, large).bytes, large.size());
  EXPECT_EQ(std::string(large.begin(), large.end()), content.substr(1000, large.size()));
}

TEST_F(HostFileSystemTest, ReplaceFileWritesNewAndReplacesExisting) {
  const WriteResult created = files_.ReplaceFile("C:\\RA\\TLY_ULKB.ANS", Bytes("screen"));
  EXPECT_EQ(created.error, 0);
  EXPECT_TRUE(created.created);
  EXPECT_EQ(Content(drive_c_ + "/RA/TLY_ULKB.ANS"), "screen");
  struct stat st;
  ASSERT_EQ(stat((drive_c_ + "/RA/TLY_ULKB.ANS").c_str(), &st), 0);
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);

  // The existing file is found whatever the case of the name, and replaced, not doubled.
  const WriteResult replaced = files_.ReplaceFile("c:/ra/config.ra", Bytes("new config"));
  EXPECT_EQ(replaced.error, 0);
  EXPECT_EQ(Content(drive_c_ + "/RA/CONFIG.RA"), "new config");
  EXPECT_EQ(Names(drive_c_ + "/RA"),
            (std::vector<std::string>{"CONFIG.RA", "Msgbase", "TLY_ULKB.ANS"}));
}

TEST_F(HostFileSystemTest, ReplaceFileThatCannotBeCreated) {
  struct Case {
    std::string path;
    int error;
  };
  const std::vector<Case> cases = {
      {"C:\\NOPE\\TLY.CFG", 3},
      {"C:\\RA\\CONFIG.RA\\TLY.CFG", 3},
      {"D:\\TLY.CFG", 15},
      {"C:\\RA\\MSGBASE", 5},  // a folder stands there
  };
  for (const Case& c : cases) {
    const WriteResult result = files_.ReplaceFile(c.path, Bytes("x"));
    EXPECT_EQ(result.error, c.error) << c.path;
    EXPECT_FALSE(result.created) << c.path;
  }
  EXPECT_EQ(Names(drive_c_ + "/RA"), (std::vector<std::string>{"CONFIG.RA", "Msgbase"}));
}

// Runs the check in a child process; under root the child first becomes the unprivileged
// user "nobody" (65534), for whom the folder's permissions hold. The child's exit code is the
// number of failed expectations' worth: 0 when all held.
int InChildAsUser(const std::function<int()>& check) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) {
      _exit(90);
    }
    _exit(check());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

TEST_F(HostFileSystemTest, ReplaceFileInAFolderWithoutWriteAccess) {
  fs::permissions(root_, fs::perms::all);  // the child may reach the folder, as anybody
  fs::permissions(drive_c_, fs::perms::all);
  fs::permissions(drive_c_ + "/RA", fs::perms::owner_read | fs::perms::owner_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
  const int outcome = InChildAsUser([&] {
    const WriteResult result = files_.ReplaceFile("C:\\RA\\TLY.CFG", Bytes("x"));
    if (result.error != 5) return 1;
    if (result.created || !result.folder_refused) return 2;
    return 0;
  });
  EXPECT_EQ(outcome, 0);
  EXPECT_FALSE(fs::exists(drive_c_ + "/RA/TLY.CFG"));
}

TEST_F(HostFileSystemTest, AFileTheUserMayNotWriteStaysAsItIs) {
  // In a folder anybody may write: only the file's own permissions stop the replacement.
  fs::permissions(root_, fs::perms::all);
  fs::permissions(drive_c_, fs::perms::all);
  fs::permissions(drive_c_ + "/RA", fs::perms::all);
  const std::string own = drive_c_ + "/RA/CONFIG.RA";            // the user's own, read-only
  const std::string other = drive_c_ + "/RA/Msgbase/USERS.BBS";  // another user's
  fs::permissions(drive_c_ + "/RA/Msgbase", fs::perms::all);
  if (geteuid() == 0) {
    ASSERT_EQ(chown(own.c_str(), 65534, 65534), 0);
    ASSERT_EQ(chown(other.c_str(), 0, 0), 0);
  }
  ASSERT_EQ(chmod(own.c_str(), 0444), 0);
  ASSERT_EQ(chmod(other.c_str(), 0644), 0);
  const int outcome = InChildAsUser([&] {
    const WriteResult mine = files_.ReplaceFile("C:\\RA\\CONFIG.RA", Bytes("x"));
    if (mine.error != 5 || mine.created) return 1;
    if (geteuid() != 0 && getuid() == 65534) {
      const WriteResult theirs = files_.ReplaceFile("C:\\RA\\MSGBASE\\USERS.BBS", Bytes("x"));
      if (theirs.error != 5 || theirs.created) return 2;
    }
    return 0;
  });
  EXPECT_EQ(outcome, 0);
  EXPECT_EQ(Content(own), "config");
  EXPECT_EQ(Content(other), "users");
  EXPECT_EQ(Names(drive_c_ + "/RA"), (std::vector<std::string>{"CONFIG.RA", "Msgbase"}));
}

TEST_F(HostFileSystemTest, FailedWriteKeepsThePreviousFile) {
  // A file size limit makes the write fail part way, as a full disk would.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction previous {};
  sigaction(SIGXFSZ, &ignore, &previous);
  rlimit old_limit{};
  getrlimit(RLIMIT_FSIZE, &old_limit);
  rlimit small = old_limit;
  small.rlim_cur = 4;
  setrlimit(RLIMIT_FSIZE, &small);
  const WriteResult result = files_.ReplaceFile("C:\\RA\\CONFIG.RA", Bytes("much too long"));
  setrlimit(RLIMIT_FSIZE, &old_limit);
  sigaction(SIGXFSZ, &previous, nullptr);

  EXPECT_EQ(result.error, 101);
  EXPECT_TRUE(result.created);
  EXPECT_EQ(Content(drive_c_ + "/RA/CONFIG.RA"), "config");
  EXPECT_EQ(Names(drive_c_ + "/RA"), (std::vector<std::string>{"CONFIG.RA", "Msgbase"}));
}

TEST_F(HostFileSystemTest, ChangesDirectoryByTheDosPathRules) {
  struct Step {
    std::string path;
    int error;
    std::string cwd_after;  // relative to the temporary folder
  };
  const std::vector<Step> steps = {
      {"", 0, ""},  // nothing to change
      {"D:", 15, ""},
      {"D:\\RA", 15, ""},
      {"C:\\NOPE", 3, ""},
      {"C:\\RA\\CONFIG.RA", 3, ""},
      {"C:", 0, "/drive_c"},  // the drive's folder
      {"c:\\ra", 0, "/drive_c/RA"},
      {"MSGBASE", 0, "/drive_c/RA/Msgbase"},  // relative, any case
      {"C:", 0, "/drive_c/RA/Msgbase"},       // the drive is current already
      {"..\\..\\lower\\", 0, "/drive_c/Lower"},
      {root_, 0, ""},
  };
  for (const Step& step : steps) {
    EXPECT_EQ(files_.ChangeDirectory(step.path), step.error) << step.path;
    EXPECT_EQ(files_.CurrentDirectory(), root_ + step.cwd_after) << step.path;
  }
}

TEST_F(HostFileSystemTest, DriveRelativePathsFollowTheCurrentDirectoryOnTheDrive) {
  ASSERT_EQ(files_.ChangeDirectory("C:\\RA"), 0);
  EXPECT_EQ(ReadWhole("C:CONFIG.RA"), std::make_pair(0, std::string("config")));
  EXPECT_EQ(ReadWhole("C:\\LOWER\\MIXED.TXT"), std::make_pair(0, std::string("mixed")));
  // The remembered directory is taken back as it was given.
  const std::string remembered = files_.CurrentDirectory();
  ASSERT_EQ(files_.ChangeDirectory(root_), 0);
  EXPECT_EQ(files_.ChangeDirectory(remembered), 0);
  EXPECT_EQ(files_.CurrentDirectory(), drive_c_ + "/RA");
}

TEST_F(HostFileSystemTest, ReplacingKeepsTheFilesPermissionsAndANewFileFollowsTheUmask) {
  const std::string old_file = drive_c_ + "/RA/CONFIG.RA";
  ASSERT_EQ(chmod(old_file.c_str(), 0604), 0);
  const mode_t previous = umask(0077);  // would narrow a create to 0600
  const WriteResult replaced = files_.ReplaceFile("C:\\RA\\CONFIG.RA", Bytes("new"));
  const WriteResult created = files_.ReplaceFile("C:\\RA\\NEW.ASC", Bytes("new"));
  umask(previous);
  ASSERT_EQ(replaced.error, 0);
  ASSERT_EQ(created.error, 0);
  struct stat st;
  ASSERT_EQ(stat(old_file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0604u);
  ASSERT_EQ(stat((drive_c_ + "/RA/NEW.ASC").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
}

TEST_F(HostFileSystemTest, UnderRootReplacingKeepsTheFilesOwnerAndGroup) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can hand a file to another user";
  const std::string old_file = drive_c_ + "/RA/CONFIG.RA";
  ASSERT_EQ(chown(old_file.c_str(), 65534, 65534), 0);
  ASSERT_EQ(chmod(old_file.c_str(), 0640), 0);
  ASSERT_EQ(files_.ReplaceFile("C:\\RA\\CONFIG.RA", Bytes("new")).error, 0);
  struct stat st;
  ASSERT_EQ(stat(old_file.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_gid, 65534u);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(Content(old_file), "new");
}

TEST_F(HostFileSystemTest, RemovesOnlyTheStaleTemporaryFilesOfTheFileItReplaces) {
  // What a killed run leaves has exactly this form: "." + name + ".~tly" + ten letters or
  // digits. A sysop's own dot file of six letters is not one.
  const std::vector<std::string> stale = {".CONFIG.RA.~tlyXwiOeT4a9Z", ".CONFIG.RA.~tly0000000000"};
  const std::vector<std::string> others = {
      ".CONFIG.RA.backup",           // a sysop's own
      ".CONFIG.RA.XwiOeT",           // no mark
      ".CONFIG.RA.~tlyXwiOeT4a9",    // nine
      ".CONFIG.RA.~tlyXwiOeT4a9ZZ",  // eleven
      ".CONFIG.RA.~tlyXw-OeT4a9Z",   // not a letter or digit
      "CONFIG.RA.~tlyXwiOeT4a9Z",    // no leading dot
      ".config.ra.~tlyXwiOeT4a9Z",   // another name
      ".TLY.CFG.~tlyXwiOeT4a9Z",     // the temporary file of another target
  };
  for (const std::string& name : stale) Make("drive_c/RA/" + name, "half");
  for (const std::string& name : others) Make("drive_c/RA/" + name, "keep");
  ASSERT_EQ(files_.ReplaceFile("C:\\RA\\CONFIG.RA", Bytes("new")).error, 0);
  std::vector<std::string> expected = others;
  expected.push_back("CONFIG.RA");
  expected.push_back("Msgbase");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(drive_c_ + "/RA"), expected);
}

TEST_F(HostFileSystemTest, ABatchPutsNothingInPlaceBeforeItsCommitAndADroppedOneLeavesNoTrace) {
  {
    std::unique_ptr<ReplaceBatch> batch = files_.BeginReplace();
    ASSERT_EQ(batch->Stage("C:\\RA\\CONFIG.RA", Bytes("new")).error, 0);
    ASSERT_EQ(batch->Stage("C:\\RA\\TLY_AREA.ASC", Bytes("area")).error, 0);
    EXPECT_EQ(Content(drive_c_ + "/RA/CONFIG.RA"), "config");
    EXPECT_FALSE(fs::exists(drive_c_ + "/RA/TLY_AREA.ASC"));
  }
  EXPECT_EQ(Content(drive_c_ + "/RA/CONFIG.RA"), "config");
  EXPECT_EQ(Names(drive_c_ + "/RA"), (std::vector<std::string>{"CONFIG.RA", "Msgbase"}));

  std::unique_ptr<ReplaceBatch> batch = files_.BeginReplace();
  ASSERT_EQ(batch->Stage("C:\\RA\\CONFIG.RA", Bytes("new")).error, 0);
  ASSERT_EQ(batch->Stage("C:\\LOWER\\AREA.ASC", Bytes("area")).error, 0);
  EXPECT_EQ(batch->Commit().error, 0);
  EXPECT_EQ(Content(drive_c_ + "/RA/CONFIG.RA"), "new");
  EXPECT_EQ(Content(drive_c_ + "/Lower/AREA.ASC"), "area");
  EXPECT_EQ(Names(drive_c_ + "/RA"), (std::vector<std::string>{"CONFIG.RA", "Msgbase"}));
}

// A rename that fails part way (here the third target turned into a folder just before its
// rename) leaves every file whole, old or new, and the commit says how many went in.
TEST_F(HostFileSystemTest, ARenameFailingPartWaySaysHowManyFilesWereReplaced) {
  const std::vector<std::string> names = {"A.ASC", "B.ASC", "C.ASC", "D.ASC"};
  for (const std::string& name : names) Make("drive_c/RA/" + name, "old");
  int renames = 0;
  files_.SetStepHook([&] {
    // The steps of the commit after the syncs are the renames; count the new files in place.
    int in_place = 0;
    for (const std::string& name : names) {
      const std::string path = drive_c_ + "/RA/" + name;
      in_place += fs::is_regular_file(path) && Content(path) == "new";
    }
    if (in_place == 2 && renames++ == 0) {
      fs::remove(drive_c_ + "/RA/C.ASC");
      fs::create_directory(drive_c_ + "/RA/C.ASC");
    }
  });
  std::unique_ptr<ReplaceBatch> batch = files_.BeginReplace();
  for (const std::string& name : names) {
    ASSERT_EQ(batch->Stage("C:\\RA\\" + name, Bytes("new")).error, 0);
  }
  const CommitResult result = batch->Commit();
  EXPECT_EQ(result.error, 101);  // EISDIR while writing
  EXPECT_EQ(result.path, "C:\\RA\\C.ASC");
  EXPECT_EQ(result.replaced, 2);
  EXPECT_EQ(result.staged, 4);
  EXPECT_EQ(Content(drive_c_ + "/RA/A.ASC"), "new");
  EXPECT_EQ(Content(drive_c_ + "/RA/B.ASC"), "new");
  EXPECT_EQ(Content(drive_c_ + "/RA/D.ASC"), "old");
  EXPECT_EQ(Names(drive_c_ + "/RA"),
            (std::vector<std::string>{"A.ASC", "B.ASC", "C.ASC", "CONFIG.RA", "D.ASC", "Msgbase"}));
}

TEST_F(HostFileSystemTest, AFifoIsRefusedAtOnceAsInputAndAsATarget) {
  ASSERT_EQ(mkfifo((drive_c_ + "/RA/USERS.BBS").c_str(), 0644), 0);
  // No writer ever opens the FIFO: a blocking open would wait for ever.
  EXPECT_EQ(ReadWhole("C:\\RA\\USERS.BBS").first, 5);
  EXPECT_EQ(ReadWhole("c:\\ra\\users.bbs").first, 5);
  const WriteResult result = files_.ReplaceFile("C:\\RA\\USERS.BBS", Bytes("x"));
  EXPECT_EQ(result.error, 5);
  EXPECT_FALSE(result.created);
  struct stat st;
  ASSERT_EQ(lstat((drive_c_ + "/RA/USERS.BBS").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_TRUE(files_.Exists("C:\\RA\\USERS.BBS"));
}

TEST_F(HostFileSystemTest, APathEndsAtItsFirstNul) {
  using namespace std::string_literals;
  EXPECT_EQ(ReadWhole("C:\\RA\\CONFIG.RA\0.BAK"s), std::make_pair(0, std::string("config")));
  EXPECT_TRUE(files_.Exists("C:\\RA\\CONFIG.RA\0\\X"s));
  ASSERT_EQ(files_.ReplaceFile("C:\\RA\\NEW.ASC\0junk"s, Bytes("new")).error, 0);
  EXPECT_EQ(Content(drive_c_ + "/RA/NEW.ASC"), "new");
  // A directory text cut by a NUL names the folder itself.
  EXPECT_EQ(ReadWhole("C:\\RA\\\0junk\\CONFIG.RA"s).first, 5);
  EXPECT_EQ(files_.ChangeDirectory("C:\\RA\0\\MSGBASE"s), 0);
  EXPECT_EQ(files_.CurrentDirectory(), drive_c_ + "/RA");
}

TEST_F(HostFileSystemTest, AReadSeesTheFileAsItIsNow) {
  OpenResult opened = files_.OpenRead("C:\\RA\\CONFIG.RA", Share::kDenyNone);
  ASSERT_EQ(opened.error, 0);
  std::vector<std::uint8_t> first(1);
  ASSERT_EQ(opened.file->ReadAt(0, first).bytes, 1u);
  // Another node rewrites the record in place.
  {
    std::fstream out(drive_c_ + "/RA/CONFIG.RA", std::ios::in | std::ios::out | std::ios::binary);
    out.seekp(1);
    out << "ONFIG";
  }
  std::vector<std::uint8_t> rest(5);
  ASSERT_EQ(opened.file->ReadAt(1, rest).bytes, 5u);
  EXPECT_EQ(std::string(rest.begin(), rest.end()), "ONFIG");
}

TEST_F(HostFileSystemTest, AFolderThatMovesAfterItWasResolvedIsFoundAgain) {
  EXPECT_EQ(ReadWhole("C:\\RA\\MSGBASE\\USERS.BBS").first, 0);
  fs::rename(drive_c_ + "/RA/Msgbase", drive_c_ + "/RA/MsgBase2");
  fs::create_directories(drive_c_ + "/RA/msgBASE");
  Make("drive_c/RA/msgBASE/USERS.BBS", "moved");
  EXPECT_EQ(ReadWhole("C:\\RA\\MSGBASE\\USERS.BBS"), std::make_pair(0, std::string("moved")));
  fs::remove_all(drive_c_ + "/RA/msgBASE");
  EXPECT_EQ(ReadWhole("C:\\RA\\MSGBASE\\USERS.BBS").first, 3);
  fs::create_directories(drive_c_ + "/RA/MSGBASE");
  EXPECT_EQ(files_.ReplaceFile("C:\\RA\\MSGBASE\\NEW.ASC", Bytes("x")).error, 0);
  EXPECT_EQ(Content(drive_c_ + "/RA/MSGBASE/NEW.ASC"), "x");
}

}  // namespace
}  // namespace tly
