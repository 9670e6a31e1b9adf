#pragma once
// The file system as the programs use it. Paths are texts as a DOS program or a Linux sysop
// wrote them ("C:\RA\CONFIG.RA", "/srv/bbs/ra/CONFIG.RA"): both separators, "X:" drives
// mapped through TLY_DRIVE_X, components matched case-insensitively when the exact case does
// not exist. Failures are DOS error numbers (2 file not found, 3 path not found, 5 access
// denied, 15 invalid drive, 100 read error, 101 write error, ...).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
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
  // When the file was last written, in seconds since 1970 UTC, where the file system keeps it.
  virtual std::optional<std::int64_t> ModifiedSeconds() { return std::nullopt; }
};

struct OpenResult {
  int error = 0;  // 0 when `file` is open
  std::unique_ptr<InputFile> file;
};

struct WriteResult {
  int error = 0;         // 0 when the file was written
  bool created = false;  // false: the file could not even be created (error box territory)
  // The folder refused the temporary file (no such folder, no write access, a read-only
  // disk): the folder failed, not the file.
  bool folder_refused = false;
};

// What went wrong when staged files were made durable and put in place.
struct CommitResult {
  int error = 0;     // 0 when every staged file replaced its target
  std::string path;  // the path of the failing file as it was staged, or its folder
};

// Files replaced together, durably: each is written to a temporary file beside its target
// when it is staged; Commit then makes every temporary file's data durable (starting the
// write-back of all before waiting for any), renames each over its target and syncs the
// folders once. A caller on another node sees each file either whole and old or whole and
// new, also after a crash. A batch dropped without Commit removes its temporary files.
class ReplaceBatch {
 public:
  virtual ~ReplaceBatch() = default;
  // Creates the temporary file for the target and writes the bytes into it. A failure
  // leaves no temporary file; the target stays as it was.
  virtual WriteResult Stage(std::string_view path, std::span<const std::uint8_t> bytes) = 0;
  // Puts every staged file in place, in the order staged. On a failure the files not yet
  // renamed keep their old contents and their temporary files are removed.
  virtual CommitResult Commit() = 0;
};

// A path names what DOS was given as a zero-terminated text: it ends at its first NUL.
inline std::string_view UpToNul(std::string_view path) { return path.substr(0, path.find('\0')); }

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual OpenResult OpenRead(std::string_view path, Share share) = 0;
  // Whether a directory entry of any kind (file, folder, ...) has this name.
  virtual bool Exists(std::string_view path) = 0;
  // A new, empty batch of files to replace together.
  virtual std::unique_ptr<ReplaceBatch> BeginReplace() = 0;
  // One file replaced durably through a batch of its own: a reader never sees a
  // half-written file, and a failure keeps the old one. A failure of the commit is reported
  // as a write failure after the create.
  WriteResult ReplaceFile(std::string_view path, std::span<const std::uint8_t> bytes);
  virtual std::string CurrentDirectory() = 0;
  // 0, or the DOS error number (3 for a folder that is not there, 15 for an unmapped drive).
  virtual int ChangeDirectory(std::string_view path) = 0;
  // Where a path text leads, for a message that tells the user where to look: on the host
  // the absolute host path (drive mapped, names matched in any case); the text itself where
  // there is no host behind it or the text leads nowhere (an unmapped drive).
  virtual std::string HostPathOf(std::string_view path) { return std::string(path); }
};

// The host's files, under the path rules above.
// A folder that has been resolved once is not walked again: the resolved folders are kept
// until the current directory changes.
class HostFileSystem : public FileSystem {
 public:
  explicit HostFileSystem(const Environment& environment) : environment_(environment) {}
  OpenResult OpenRead(std::string_view path, Share share) override;
  bool Exists(std::string_view path) override;
  std::unique_ptr<ReplaceBatch> BeginReplace() override;
  std::string CurrentDirectory() override;
  int ChangeDirectory(std::string_view path) override;
  std::string HostPathOf(std::string_view path) override;

  // For crash tests: called after every step of a batch that changes the disk (a temporary
  // file created, written, synced, renamed, removed; a folder synced).
  void SetStepHook(std::function<void()> hook) { step_hook_ = std::move(hook); }

  // A path text resolved to a host folder and the name in it.
  struct Resolved {
    int error = 0;              // 15 for an unmapped drive
    std::string folder;         // the host folder, "" for the current directory
    std::string name;           // the last name, as found on disk when it exists in any case
    bool folder_exists = true;  // every folder on the way to the last name exists
    std::string Path() const;
  };
  Resolved Resolve(std::string_view text);

 private:
  class Batch;
  friend class Batch;
  std::string ResolveFolder(const std::string& start, const std::vector<std::string>& names,
                            std::size_t count, bool& exists);

  const Environment& environment_;
  std::map<std::string, std::string> folders_;  // start and names as given -> host folder
  std::function<void()> step_hook_;
};

// The DOS error number of a host errno value; `writing` picks the fallback (101, else 100).
int DosErrorFromErrno(int host_errno, bool writing);

// Files in memory for tests. Paths follow the same rules in a simplified form: separators are
// unified, a name is found with its exact case or else ignoring case (the first in byte
// order when several match, as on the host), a relative path is taken from the current
// directory, and "X:" names a drive made with AddDrive (others give error 15). Names keep
// the case they were made with.
class MemoryFileSystem : public FileSystem {
 public:
  MemoryFileSystem();

  // A drive whose variable names a folder; `folder_exists` false: one that is not there.
  void AddDrive(char letter, bool folder_exists = true);
  void AddFifo(std::string_view path);       // an entry that is no regular file (parents too)
  void AddDirectory(std::string_view path);  // with its parents
  void AddFile(std::string_view path, std::vector<std::uint8_t> bytes);  // parents too
  void AddFile(std::string_view path, std::string_view bytes);
  void Remove(std::string_view path);
  bool HasFile(std::string_view path) const;
  // The names in the folder, in byte order, as they were made.
  std::vector<std::string> Entries(std::string_view folder) const;
  std::vector<std::uint8_t> FileBytes(std::string_view path) const;  // empty when missing

  // Faults: opening the path fails with the error; reading it at or past the offset fails.
  void FailOpen(std::string_view path, int error);
  void FailReadsFrom(std::string_view path, std::uint64_t offset, int error);
  // Each opening of the path reads as usual n - 1 times; its n-th read (from 1) and every
  // later one fail with the error, wherever they are: a disk that goes bad in mid-file.
  void FailReadsFromNth(std::string_view path, int n, int error);
  // A read positioned at or past the offset fails; one that starts before it reads through:
  // a seek that the disk refuses.
  void FailPositioningFrom(std::string_view path, std::uint64_t offset, int error);
  void FailCreate(std::string_view path, int error);  // the temporary file is not created
  void FailWrite(std::string_view path, int error);   // writing the temporary file fails
  void FailSync(std::string_view path, int error);    // syncing its data at the commit fails
  void FailRename(std::string_view path, int error);  // putting it in place fails
  void FailFolderSync(std::string_view folder, int error);
  // The temporary files of batches not yet committed nor dropped.
  int PendingTemporaries() const { return *pending_; }

  OpenResult OpenRead(std::string_view path, Share share) override;
  bool Exists(std::string_view path) override;
  std::unique_ptr<ReplaceBatch> BeginReplace() override;
  std::string CurrentDirectory() override { return cwd_; }
  int ChangeDirectory(std::string_view path) override;

  int Opens() const { return opens_; }
  int OpenFiles() const { return *open_files_; }

 private:
  struct ReadFault {
    std::uint64_t offset;
    int error;
  };
  // The path of an entry as it is held: "/" separators, absolute, "." and ".." folded, each
  // name as found by the lookup. Returns an empty string for an unmapped drive.
  std::string Key(std::string_view path) const;
  std::string NewKey(std::string_view path) const;
  static std::string Parent(const std::string& key);
  bool Holds(const std::string& key) const;
  std::optional<std::string> Match(const std::string& folder, const std::string& name) const;
  // Faults are set and found by path whatever the case it is given in.
  struct CaseLess {
    bool operator()(const std::string& a, const std::string& b) const;
  };

  std::set<char> drives_;
  std::set<std::string> directories_;
  std::set<std::string> specials_;
  std::map<std::string, std::vector<std::uint8_t>> files_;
  class Batch;
  friend class Batch;
  std::map<std::string, int, CaseLess> open_faults_, create_faults_, write_faults_, sync_faults_,
      rename_faults_, folder_sync_faults_;
  std::shared_ptr<int> pending_ = std::make_shared<int>(0);
  std::map<std::string, ReadFault, CaseLess> read_faults_;
  std::map<std::string, std::pair<int, int>, CaseLess> nth_read_faults_;  // n, error
  std::map<std::string, ReadFault, CaseLess> position_faults_;
  std::string cwd_ = "/";
  int opens_ = 0;
  std::shared_ptr<int> open_files_ = std::make_shared<int>(0);
};

}  // namespace tly
