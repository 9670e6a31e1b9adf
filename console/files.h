#pragma once
// The file system as the programs use it. Paths are texts as a DOS program or a Linux sysop
// wrote them ("C:\RA\CONFIG.RA", "/srv/bbs/ra/CONFIG.RA"): both separators, "X:" drives
// mapped through TLY_DRIVE_X, components matched case-insensitively when the exact case does
// not exist. Failures are DOS error numbers (2 file not found, 3 path not found, 5 access
// denied, 15 invalid drive, 100 read error, 101 write error, ...).

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/environment.h"

namespace tly {

// How an open file lets others at it. The board's files are read under kDenyNone so that the
// BBS keeps running on other nodes; the editor's look at CONFIG.RA asks kDenyWrite where the
// platform has it.
enum class Share { kDenyNone, kDenyWrite };

struct ReadResult {
  int error = 0;          // 0, or the DOS error number of a failed read
  std::size_t bytes = 0;  // bytes read; fewer than asked at the end of the file
};

class InputFile {
 public:
  virtual ~InputFile() = default;
  virtual std::uint64_t Size() = 0;
  // Reads up to buffer.size() bytes from the offset.
  virtual ReadResult ReadAt(std::uint64_t offset, std::span<std::uint8_t> buffer) = 0;
};

struct OpenResult {
  int error = 0;  // 0 when `file` is open
  std::unique_ptr<InputFile> file;
};

struct WriteResult {
  int error = 0;         // 0 when the file was replaced
  bool created = false;  // false: the file could not even be created (error box territory)
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual OpenResult OpenRead(std::string_view path, Share share) = 0;
  // Whether a directory entry of any kind (file, folder, ...) has this name.
  virtual bool Exists(std::string_view path) = 0;
  // Writes the bytes to a temporary file beside the target and renames it over the target
  // when complete: a reader never sees a half-written file, and a failure keeps the old one.
  virtual WriteResult ReplaceFile(std::string_view path, std::span<const std::uint8_t> bytes) = 0;
  virtual std::string CurrentDirectory() = 0;
  // 0, or the DOS error number (3 for a folder that is not there, 15 for an unmapped drive).
  virtual int ChangeDirectory(std::string_view path) = 0;
};

// The host's files, under the path rules above.
class HostFileSystem : public FileSystem {
 public:
  explicit HostFileSystem(const Environment& environment) : environment_(environment) {}
  OpenResult OpenRead(std::string_view path, Share share) override;
  bool Exists(std::string_view path) override;
  WriteResult ReplaceFile(std::string_view path, std::span<const std::uint8_t> bytes) override;
  std::string CurrentDirectory() override;
  int ChangeDirectory(std::string_view path) override;

 private:
  const Environment& environment_;
};

// The DOS error number of a host errno value; `writing` picks the fallback (101, else 100).
int DosErrorFromErrno(int host_errno, bool writing);

// Files in memory for tests. Paths follow the same rules in a simplified form: separators are
// unified, names compare case-insensitively, a relative path is taken from the current
// directory, and "X:" names a drive made with AddDrive (others give error 15).
class MemoryFileSystem : public FileSystem {
 public:
  MemoryFileSystem();

  void AddDrive(char letter);
  void AddDirectory(std::string_view path);                              // with its parents
  void AddFile(std::string_view path, std::vector<std::uint8_t> bytes);  // parents too
  void AddFile(std::string_view path, std::string_view bytes);
  void Remove(std::string_view path);
  bool HasFile(std::string_view path) const;
  std::vector<std::uint8_t> FileBytes(std::string_view path) const;  // empty when missing

  // Faults: opening the path fails with the error; reading it at or past the offset fails.
  void FailOpen(std::string_view path, int error);
  void FailReadsFrom(std::string_view path, std::uint64_t offset, int error);
  // Each opening of the path reads as usual n - 1 times; its n-th read (from 1) and every
  // later one fail with the error, wherever they are: a disk that goes bad in mid-file.
  void FailReadsFromNth(std::string_view path, int n, int error);
  void FailCreate(std::string_view path, int error);
  void FailWrite(std::string_view path, int error);

  OpenResult OpenRead(std::string_view path, Share share) override;
  bool Exists(std::string_view path) override;
  WriteResult ReplaceFile(std::string_view path, std::span<const std::uint8_t> bytes) override;
  std::string CurrentDirectory() override { return cwd_; }
  int ChangeDirectory(std::string_view path) override;

  int Opens() const { return opens_; }
  int OpenFiles() const { return *open_files_; }

 private:
  struct ReadFault {
    std::uint64_t offset;
    int error;
  };
  // The canonical key of a path: upper case, "/" separators, absolute, "." and ".." folded.
  // Returns an empty string for an unmapped drive.
  std::string Key(std::string_view path) const;
  static std::string Parent(const std::string& key);

  std::set<char> drives_;
  std::set<std::string> directories_;
  std::map<std::string, std::vector<std::uint8_t>> files_;
  std::map<std::string, int> open_faults_, create_faults_, write_faults_;
  std::map<std::string, ReadFault> read_faults_;
  std::map<std::string, std::pair<int, int>> nth_read_faults_;  // n, error
  std::string cwd_ = "/";
  int opens_ = 0;
  std::shared_ptr<int> open_files_ = std::make_shared<int>(0);
};

}  // namespace tly
