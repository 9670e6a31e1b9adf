#pragma once
// The file system as the programs use it. Paths are texts as a DOS program or a Linux sysop
// wrote them ("C:\RA\CONFIG.RA", "/srv/bbs/ra/CONFIG.RA"): both separators, "X:" drives
// mapped through TLY_DRIVE_X, components matched case-insensitively when the exact case does
// not exist. Failures are DOS error numbers (2 file not found, 3 path not found, 5 access
// denied, 15 invalid drive, 100 read error, 101 write error, ...).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/dos_path.h"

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

// The folder a failure in `path` is reported in: the folder part of the text as given, with
// its closing separator; a bare name, which the current folder holds, names itself.
std::string FailureFolder(std::string_view path);

// How writing one file went. A failure names where it is, as the caller gave the path: the
// file, or its folder when the folder refused it.
struct WriteResult {
  int error = 0;         // 0 when the file was written
  bool created = false;  // false: the file could not even be created (error box territory)
  // The folder refused the temporary file (no such folder, no write access, a read-only
  // disk, another program writing in it): the folder failed, not the file.
  bool folder_refused = false;
  std::string path;  // where the failure is; empty when the file was written

  static WriteResult Written() { return {0, true, false, {}}; }
  static WriteResult FolderRefused(int error, std::string_view path) {
    return {error, false, true, FailureFolder(path)};
  }
  // The file itself could not be made: something else in its place, a drive that is not there.
  static WriteResult NotCreated(int error, std::string_view path) {
    return {error, false, false, std::string(path)};
  }
  // The file was made, and writing it failed.
  static WriteResult WriteFailed(int error, std::string_view path) {
    return {error, true, false, std::string(path)};
  }
};

// What went wrong when staged files were made durable and put in place.
struct CommitResult {
  int error = 0;     // 0 when every staged file replaced its target
  std::string path;  // the path of the failing file as it was staged, or its folder
  // On a failure: how many of the staged files replaced their targets before it, and how
  // many were staged. Each file is whole, the old one or the new one.
  int replaced = 0;
  int staged = 0;

  static CommitResult Committed() { return {}; }
  static CommitResult FileFailed(int error, std::string_view path, int replaced, int staged) {
    return {error, std::string(path), replaced, staged};
  }
  // The folder of the staged file `path` failed (its sync).
  static CommitResult FolderFailed(int error, std::string_view path, int replaced, int staged) {
    return {error, FailureFolder(path), replaced, staged};
  }
};

// The DOS error number ("lock violation") of a folder that another program kept writing in
// for longer than the wait allowed.
inline constexpr int kFolderInUse = 33;

// Asked while another program writes in a folder that a batch is to write in, each time the
// folder is found taken: it may say so, waits a little, and returns whether to try again.
// An empty one gives up at once.
using TurnWait = std::function<bool(std::string_view folder)>;

// Files replaced together, durably: each is written to a temporary file beside its target
// when it is staged, and its write-back starts; Commit then waits until every temporary
// file's data is durable, and only then renames each over its target and syncs the folders
// once. A caller on another node sees each file either whole and old or whole and new, also
// after a crash. A batch dropped without Commit removes its temporary files and replaces
// nothing. A batch takes its turn on each folder it writes in: two programs writing in one
// folder never overlap.
// Hands a file's bytes over as they are made, in order: returns false once writing them has
// failed, after which the rest need not be made.
using PieceWriter = std::function<bool(std::span<const std::uint8_t> piece)>;
// Makes a file's bytes, handing them to the writer a piece at a time, so that a large file is
// never held whole.
using FileContent = std::function<void(const PieceWriter& write)>;

class ReplaceBatch {
 public:
  virtual ~ReplaceBatch() = default;
  // Creates the temporary file for the target and writes the bytes into it. A failure
  // leaves no temporary file; the target stays as it was.
  WriteResult Stage(std::string_view path, std::span<const std::uint8_t> bytes);
  // The same with the bytes that `content` makes, written as they come.
  virtual WriteResult StageMade(std::string_view path, const FileContent& content) = 0;
  // Puts every staged file in place, in the order staged, once all are durable. On a failure
  // the files not yet renamed keep their old contents and their temporary files are removed.
  virtual CommitResult Commit() = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual OpenResult OpenRead(std::string_view path, Share share) = 0;
  // Whether a directory entry of any kind (file, folder, ...) has this name.
  virtual bool Exists(std::string_view path) = 0;
  // A new, empty batch of files to replace together; `wait` is asked while another program
  // writes in one of its folders.
  virtual std::unique_ptr<ReplaceBatch> BeginReplace(TurnWait wait = {}) = 0;
  // One file replaced durably through a batch of its own: a reader never sees a
  // half-written file, and a failure keeps the old one. A failure of the commit is reported
  // as a write failure after the create.
  WriteResult ReplaceFile(std::string_view path, std::span<const std::uint8_t> bytes,
                          TurnWait wait = {});
  WriteResult ReplaceFileMade(std::string_view path, const FileContent& content,
                              TurnWait wait = {});
  virtual std::string CurrentDirectory() = 0;
  // 0, or the DOS error number (3 for a folder that is not there, 15 for an unmapped drive).
  virtual int ChangeDirectory(std::string_view path) = 0;
  // Where a path text leads, for a message that tells the user where to look: on the host
  // the absolute host path (drive mapped, names matched in any case); the text itself where
  // there is no host behind it or the text leads nowhere (an unmapped drive).
  virtual std::string HostPathOf(std::string_view path) { return std::string(path); }
};

}  // namespace tly
