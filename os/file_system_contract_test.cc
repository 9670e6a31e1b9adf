// One table of file-system behaviours, run against the host's files and against the
// in-memory double that the programs' tests stand on, so that the double cannot drift from
// the real thing.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "os/file_system.h"
#include "os/host_file_system.h"
#include "testing/map_environment.h"
#include "testing/memory_file_system.h"

namespace tly {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// The same tree in either file system. Drive C holds it; drive E's variable is set but empty,
// drive M's names a folder that is not there, drive D is not mapped.
//   RA/CONFIG.RA "config"    RA/SHORT.DAT "0123456789"    RA/SUB/     RA/PIPE (a FIFO)
//   MIX/Mixed.TXT "a"        MIX/MIXED.TXT "b"            MIX/mixed.txt "c"
class World {
 public:
  virtual ~World() = default;
  virtual FileSystem& Files() = 0;
  // The names in a folder of drive C, exactly as they are.
  virtual std::vector<std::string> Names(const std::string& folder) = 0;

 protected:
  static constexpr const char* kFiles[][2] = {
      {"RA/CONFIG.RA", "config"}, {"RA/SHORT.DAT", "0123456789"}, {"MIX/Mixed.TXT", "a"},
      {"MIX/MIXED.TXT", "b"},     {"MIX/mixed.txt", "c"},
  };
};

class HostWorld : public World {
 public:
  HostWorld() {
    std::string pattern = (fs::temp_directory_path() / "tlyContractXXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    root_ = pattern;
    for (const auto& [path, bytes] : kFiles) {
      fs::create_directories((root_ / "c" / path).parent_path());
      std::ofstream(root_ / "c" / path, std::ios::binary) << bytes;
    }
    fs::create_directories(root_ / "c/RA/SUB");
    mkfifo((root_ / "c/RA/PIPE").c_str(), 0644);
    environment_.Set("TLY_DRIVE_C", (root_ / "c").string());
    environment_.Set("TLY_DRIVE_E", "");
    environment_.Set("TLY_DRIVE_M", (root_ / "missing").string());
  }
  ~HostWorld() override {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  FileSystem& Files() override { return files_; }
  std::vector<std::string> Names(const std::string& folder) override {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(root_ / "c" / folder)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  fs::path root_;
  MapEnvironment environment_;
  HostFileSystem files_{environment_};
};

class MemoryWorld : public World {
 public:
  MemoryWorld() {
    files_.AddDrive('C');
    files_.AddDrive('M', false);
    for (const auto& [path, bytes] : kFiles) files_.AddFile("C:/"s + path, bytes);
    files_.AddDirectory("C:/RA/SUB");
    files_.AddFifo("C:/RA/PIPE");
  }
  FileSystem& Files() override { return files_; }
  std::vector<std::string> Names(const std::string& folder) override {
    return files_.Entries("C:/" + folder);
  }

 private:
  MemoryFileSystem files_;
};

template <typename W>
class FileSystemContract : public ::testing::Test {
 protected:
  // The error of opening the path, and the whole file when it opened.
  std::pair<int, std::string> ReadWhole(std::string_view path) {
    OpenResult opened = world_.Files().OpenRead(path, Share::kDenyNone);
    if (opened.error != 0) return {opened.error, ""};
    std::vector<std::uint8_t> buffer(opened.file->Size());
    const ReadResult read = opened.file->ReadAt(0, buffer);
    EXPECT_EQ(read.error, 0);
    return {0, std::string(buffer.begin(), buffer.begin() + static_cast<long>(read.bytes))};
  }
  static std::vector<std::uint8_t> Bytes(std::string_view text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
  }
  W world_;
};

using Worlds = ::testing::Types<HostWorld, MemoryWorld>;
class WorldNames {
 public:
  template <typename T>
  static std::string GetName(int) {
    return std::is_same_v<T, HostWorld> ? "Host" : "Memory";
  }
};
TYPED_TEST_SUITE(FileSystemContract, Worlds, WorldNames);

TYPED_TEST(FileSystemContract, OpensByThePathRulesOrSaysWhyNot) {
  struct Case {
    std::string path;
    int error;
    std::string content;
  };
  const std::vector<Case> cases = {
      {"C:\\RA\\CONFIG.RA", 0, "config"},
      {"c:/ra/config.ra", 0, "config"},
      {"C:\\RA\\SUB\\..\\.\\CONFIG.RA", 0, "config"},
      {"C:\\RA\\MISSING.RA", 2, ""},
      {"C:RA\\CONFIG.RA", 0, "config"},  // relative to the drive, which is not current
      {"C:\\NOPE\\CONFIG.RA", 3, ""},
      {"C:\\NOPE\\DEEPER\\CONFIG.RA", 3, ""},
      {"C:\\RA\\CONFIG.RA\\X", 3, ""},  // a file where a folder should be
      {"C:\\RA", 5, ""},                // a folder is no file
      {"C:\\RA\\", 5, ""},
      {"C:\\RA\\SUB\\", 5, ""},
      {"C:\\RA\\PIPE", 5, ""},        // nor is a FIFO, and opening it does not wait for a writer
      {"D:\\RA\\CONFIG.RA", 15, ""},  // not mapped
      {"d:config.ra", 15, ""},
      {"E:\\CONFIG.RA", 15, ""},                  // mapped to nothing
      {"M:\\CONFIG.RA", 3, ""},                   // mapped to a folder that is not there
      {"C:\\RA\\CONFIG.RA\0.BAK"s, 0, "config"},  // the name ends at its NUL
      // The exact case wins; without it, the first match in byte order.
      {"C:\\MIX\\Mixed.TXT", 0, "a"},
      {"C:\\MIX\\MIXED.TXT", 0, "b"},
      {"C:\\MIX\\mixed.txt", 0, "c"},
      {"C:\\mix\\MiXeD.tXt", 0, "b"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(this->ReadWhole(c.path), std::make_pair(c.error, c.content)) << c.path;
  }
}

TYPED_TEST(FileSystemContract, ReadsAShortFileAsFarAsItGoes) {
  for (Share share : {Share::kDenyNone, Share::kDenyWrite}) {
    OpenResult opened = this->world_.Files().OpenRead("C:\\RA\\SHORT.DAT", share);
    ASSERT_EQ(opened.error, 0);
    EXPECT_EQ(opened.file->Size(), 10u);
    std::vector<std::uint8_t> buffer(16);
    EXPECT_EQ(opened.file->ReadAt(0, buffer).bytes, 10u);
    EXPECT_EQ(opened.file->ReadAt(6, buffer).bytes, 4u);
    EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + 4), "6789");
    // A record that runs past the end: the bytes there are, nothing written behind them.
    std::vector<std::uint8_t> record(158, 0xEE);
    const ReadResult tail = opened.file->ReadAt(4, record);
    EXPECT_EQ(tail.error, 0);
    ASSERT_EQ(tail.bytes, 6u);
    EXPECT_EQ(std::string(record.begin(), record.begin() + 6), "456789");
    EXPECT_EQ(record[6], 0xEE);
    for (std::uint64_t offset : {10u, 1000u}) {
      const ReadResult past = opened.file->ReadAt(offset, buffer);
      EXPECT_EQ(past.error, 0) << offset;
      EXPECT_EQ(past.bytes, 0u) << offset;
    }
  }
}

TYPED_TEST(FileSystemContract, ExistsForEveryKindOfEntry) {
  FileSystem& files = this->world_.Files();
  EXPECT_TRUE(files.Exists("C:\\RA\\CONFIG.RA"));
  EXPECT_TRUE(files.Exists("c:\\ra\\config.ra"));
  EXPECT_TRUE(files.Exists("C:\\RA\\SUB"));
  EXPECT_TRUE(files.Exists("C:\\RA\\PIPE"));
  EXPECT_TRUE(files.Exists("C:\\RA\\CONFIG.RA\0junk"s));
  EXPECT_FALSE(files.Exists("C:\\RA\\MISSING.RA"));
  EXPECT_FALSE(files.Exists(""));
  EXPECT_FALSE(files.Exists("D:\\RA\\CONFIG.RA"));
  EXPECT_FALSE(files.Exists("M:\\CONFIG.RA"));
}

TYPED_TEST(FileSystemContract, ReplacesWholeOrSaysWhyNot) {
  struct Case {
    std::string path;
    int error;
    bool created;
    bool folder_refused;
    std::string named;  // where the failure is, as given: the folder that refused, or the file
  };
  const std::vector<Case> cases = {
      {"c:/ra/config.ra", 0, true, false, ""},  // the existing file, whatever the case
      {"C:\\RA\\NEW.ASC", 0, true, false, ""},
      {"C:\\MIX\\MiXeD.tXt", 0, true, false, ""},       // the first match in byte order: MIXED.TXT
      {"C:\\RA\\TWO.ASC\0junk"s, 0, true, false, ""},   // the name ends at its NUL
      {"C:\\RA\\SUB", 5, false, false, "C:\\RA\\SUB"},  // a folder stands there
      {"C:\\RA\\PIPE", 5, false, false, "C:\\RA\\PIPE"},  // a FIFO is never replaced
      {"C:\\NOPE\\X.ASC", 3, false, true, "C:\\NOPE\\"},
      {"C:\\RA\\CONFIG.RA\\X.ASC", 3, false, true, "C:\\RA\\CONFIG.RA\\"},
      {"D:\\X.ASC", 15, false, false, "D:\\X.ASC"},
      {"E:\\X.ASC", 15, false, false, "E:\\X.ASC"},
      {"M:\\X.ASC", 3, false, true, "M:\\"},
  };
  for (const Case& c : cases) {
    const WriteResult result = this->world_.Files().ReplaceFile(c.path, this->Bytes("new"));
    EXPECT_EQ(result.error, c.error) << c.path;
    EXPECT_EQ(result.created, c.created) << c.path;
    EXPECT_EQ(result.folder_refused, c.folder_refused) << c.path;
    EXPECT_EQ(result.path, c.named) << c.path;
  }
  EXPECT_EQ(this->ReadWhole("C:\\RA\\CONFIG.RA").second, "new");
  EXPECT_EQ(this->ReadWhole("C:\\RA\\NEW.ASC").second, "new");
  EXPECT_EQ(this->ReadWhole("C:\\MIX\\MIXED.TXT").second, "new");
  EXPECT_EQ(this->ReadWhole("C:\\MIX\\Mixed.TXT").second, "a");
  // Replaced, not doubled; no temporary file left anywhere.
  EXPECT_EQ(this->world_.Names("RA"), (std::vector<std::string>{"CONFIG.RA", "NEW.ASC", "PIPE",
                                                                "SHORT.DAT", "SUB", "TWO.ASC"}));
  EXPECT_EQ(this->world_.Names("MIX"),
            (std::vector<std::string>{"MIXED.TXT", "Mixed.TXT", "mixed.txt"}));
}

TYPED_TEST(FileSystemContract, ABatchPutsItsFilesInPlaceOnlyAtItsCommit) {
  FileSystem& files = this->world_.Files();
  {
    std::unique_ptr<ReplaceBatch> dropped = files.BeginReplace();
    ASSERT_EQ(dropped->Stage("C:\\RA\\CONFIG.RA", this->Bytes("dropped")).error, 0);
    ASSERT_EQ(dropped->Stage("C:\\RA\\NEW.ASC", this->Bytes("dropped")).error, 0);
  }
  EXPECT_EQ(this->ReadWhole("C:\\RA\\CONFIG.RA").second, "config");
  EXPECT_EQ(this->ReadWhole("C:\\RA\\NEW.ASC").first, 2);

  std::unique_ptr<ReplaceBatch> batch = files.BeginReplace();
  ASSERT_EQ(batch->Stage("C:\\RA\\CONFIG.RA", this->Bytes("one")).error, 0);
  ASSERT_EQ(batch->Stage("C:\\MIX\\NEW.ASC", this->Bytes("two")).error, 0);
  EXPECT_EQ(this->ReadWhole("C:\\RA\\CONFIG.RA").second, "config");
  const CommitResult committed = batch->Commit();
  EXPECT_EQ(committed.error, 0);
  EXPECT_EQ(this->ReadWhole("C:\\RA\\CONFIG.RA").second, "one");
  EXPECT_EQ(this->ReadWhole("C:\\MIX\\NEW.ASC").second, "two");
  EXPECT_EQ(this->world_.Names("RA"),
            (std::vector<std::string>{"CONFIG.RA", "PIPE", "SHORT.DAT", "SUB"}));
}

// A file made as it is written: its pieces in order, none of them (an empty piece, no piece
// at all) lost or doubled; a refused file is never made.
TYPED_TEST(FileSystemContract, ReplacesAFileWrittenInPieces) {
  struct Case {
    std::string path;
    std::vector<std::string> pieces;
    int error;
    std::string file;  // as it reads afterwards
  };
  const std::vector<Case> cases = {
      {"C:\\RA\\CONFIG.RA",
       {"pie", "", "ces", std::string(100000, 'x')},
       0,
       "pieces" + std::string(100000, 'x')},
      {"C:\\RA\\NEW.ASC", {}, 0, ""},
      {"C:\\NOPE\\X.ASC", {"never"}, 3, ""},
  };
  for (const Case& c : cases) {
    int made = 0;
    const WriteResult result =
        this->world_.Files().ReplaceFileMade(c.path, [&](const PieceWriter& write) {
          ++made;
          for (const std::string& piece : c.pieces) {
            EXPECT_TRUE(write(this->Bytes(piece))) << c.path;
          }
        });
    EXPECT_EQ(result.error, c.error) << c.path;
    EXPECT_EQ(made, c.error == 0 ? 1 : 0) << c.path;
    if (c.error == 0) {
      EXPECT_EQ(this->ReadWhole(c.path).second, c.file) << c.path;
    }
  }
}

TYPED_TEST(FileSystemContract, ChangesDirectoryByThePathRules) {
  FileSystem& files = this->world_.Files();
  EXPECT_EQ(files.ChangeDirectory("C:\\NOPE"), 3);
  EXPECT_EQ(files.ChangeDirectory("C:\\RA\\CONFIG.RA"), 3);
  EXPECT_EQ(files.ChangeDirectory("D:"), 15);
  EXPECT_EQ(files.ChangeDirectory("E:"), 15);
  EXPECT_EQ(files.ChangeDirectory("M:"), 15);
  const std::string before = files.CurrentDirectory();
  ASSERT_EQ(files.ChangeDirectory("c:\\ra"), 0);
  EXPECT_EQ(this->ReadWhole("config.ra"), std::make_pair(0, std::string("config")));
  EXPECT_EQ(this->ReadWhole("SUB\\..\\SHORT.DAT").second, "0123456789");
  EXPECT_EQ(files.ChangeDirectory(before), 0);
  EXPECT_EQ(files.CurrentDirectory(), before);
}

}  // namespace
}  // namespace tly
