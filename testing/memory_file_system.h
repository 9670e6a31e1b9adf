#pragma once
// The file system of os/file_system.h in memory, with faults to order, for tests.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "os/file_system.h"

namespace tly {

// Files in memory for tests. Path texts are taken apart by the same rules as on the host
// (model/dos_path.h); a name is found with its exact case or else ignoring case (the first in
// byte order when several match, as on the host), a relative path is taken from the current
// directory, "." and ".." are folded, and "X:" names a drive made with AddDrive (others give
// error 15). Names keep the case they were made with.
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
  // Another program writes in the folder: a batch's wait is asked `turns` times before the
  // folder is free (a batch that gives up sooner fails with kFolderInUse).
  void HoldFolder(std::string_view folder, int turns);
  // The temporary files of batches not yet committed nor dropped.
  int PendingTemporaries() const { return *pending_; }

  OpenResult OpenRead(std::string_view path, Share share) override;
  bool Exists(std::string_view path) override;
  std::unique_ptr<ReplaceBatch> BeginReplace(TurnWait wait = {}) override;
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
      rename_faults_, folder_sync_faults_, held_folders_;
  std::shared_ptr<int> pending_ = std::make_shared<int>(0);
  std::map<std::string, ReadFault, CaseLess> read_faults_;
  std::map<std::string, std::pair<int, int>, CaseLess> nth_read_faults_;  // n, error
  std::map<std::string, ReadFault, CaseLess> position_faults_;
  std::string cwd_ = "/";
  int opens_ = 0;
  std::shared_ptr<int> open_files_ = std::make_shared<int>(0);
};

}  // namespace tly
