/*
 * Holds files, folders and special entries under absolute keys such as "/C:/GAMES/A.DAT", and
 * returns the errors a test has ordered. Paths go through Key, which settles drive, current
 * directory and letter case; the calls that make entries use NewKey on top of it, to keep a new
 * name's case. Opening a file hands its bytes and read faults to a reader of its own. Replacing
 * goes through a batch: StageMade collects contents aside, and only Commit puts them into files_.
 * Counters of open readers and staged files are shared, so they stay valid for whichever owner
 * lives longest.
 */
#include "testing/memory_file_system.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "model/ascii_case.h"
#include "model/dos_path.h"
#include "os/file_system.h"

namespace tly {
namespace {

// An open file with its own copy of the bytes: replacing or removing the file afterwards does not
// change what this reader sees. Its life is what OpenFiles counts.
class MemoryInputFile : public InputFile {
 public:
  MemoryInputFile(std::vector<std::uint8_t> bytes, bool has_fault, std::uint64_t fault_offset,
                  int fault_error, std::shared_ptr<int> open_files)
      : bytes_(std::move(bytes)),
        has_fault_(has_fault),
        fault_offset_(fault_offset),
        fault_error_(fault_error),
        open_files_(std::move(open_files)) {
    ++*open_files_;
  }
  ~MemoryInputFile() override { --*open_files_; }

  std::uint64_t Size() override { return bytes_.size(); }

  // The n-th read and every later one fail (n of 0: none does).
  void FailFromNthRead(int n, int error) {
    nth_read_ = n;
    nth_error_ = error;
  }

  // Reads positioned at or past the offset fail.
  void FailPositionsFrom(std::uint64_t offset, int error) {
    position_offset_ = offset;
    position_error_ = error;
  }

  ReadResult ReadAt(std::uint64_t offset, std::span<std::uint8_t> buffer) override {
    // Failed reads count too, and the count belongs to this opening: with n of 3, two reads pass
    // and the third and later ones fail.
    ++reads_;
    if (nth_read_ > 0 && reads_ >= nth_read_) return ReadResult{nth_error_, 0};
    if (position_error_ != 0 && offset >= position_offset_) return ReadResult{position_error_, 0};
    // A read that would touch the fault fails whole, with no bytes before it: for a fault at 512,
    // 512 bytes from 0 pass and 513 fail.
    if (has_fault_ && offset + buffer.size() > fault_offset_) return ReadResult{fault_error_, 0};
    // At or past the end a read gives 0 bytes and no error. This must come before the subtraction
    // below, which is unsigned and would wrap.
    if (offset >= bytes_.size()) return ReadResult{0, 0};
    const std::size_t n = std::min<std::uint64_t>(buffer.size(), bytes_.size() - offset);
    std::memcpy(buffer.data(), bytes_.data() + offset, n);
    return ReadResult{0, n};
  }

 private:
  std::vector<std::uint8_t> bytes_;
  bool has_fault_;
  std::uint64_t fault_offset_;
  int fault_error_;
  std::shared_ptr<int> open_files_;
  int reads_ = 0;
  int nth_read_ = 0;
  int nth_error_ = 0;
  std::uint64_t position_offset_ = 0;
  int position_error_ = 0;  // 0: no positioning fails
};

}  // namespace

MemoryFileSystem::MemoryFileSystem() { directories_.insert("/"); }

bool MemoryFileSystem::CaseLess::operator()(const std::string& a, const std::string& b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // Compared as unsigned, so that bytes above 127 sort after ASCII whether or not char is
    // signed.
    return static_cast<unsigned char>(AsciiUpper(x)) < static_cast<unsigned char>(AsciiUpper(y));
  });
}

// Exact case only; ignoring case is left to Match.
bool MemoryFileSystem::Holds(const std::string& key) const {
  return files_.count(key) || directories_.count(key) || specials_.count(key);
}

// The entry of the folder whose name equals `name` but for letter case: the name itself when
// it is there, else the first in byte order, as the host's lookup picks.
std::optional<std::string> MemoryFileSystem::Match(const std::string& folder,
                                                   const std::string& name) const {
  const std::string prefix = folder == "/" ? "/" : folder + "/";
  if (Holds(prefix + name)) return name;
  std::optional<std::string> best;
  const auto consider = [&](const std::string& key) {
    // Entries are held as full paths, so the folder's content is whatever starts with its prefix
    // and has at least one character more.
    if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0) return;
    const std::string entry = key.substr(prefix.size());
    // A further slash means an entry deeper down, not one of this folder.
    if (entry.find('/') != std::string::npos || entry.size() != name.size()) return;
    // Neither sorting before the other means equal but for case.
    if (CaseLess{}(entry, name) || CaseLess{}(name, entry)) return;
    // The three containers are searched one after another, so the first in byte order is kept
    // across them: for "readme", "README" wins over "Readme".
    if (!best || entry < *best) best = entry;
  };
  for (const auto& [key, bytes] : files_) consider(key);
  for (const std::string& key : directories_) consider(key);
  for (const std::string& key : specials_) consider(key);
  return best;
}

// Builds the list of names first, folding "." and "..", and only then looks each up. With "/Games"
// held, "games/new.txt" gives "/Games/new.txt": names that are not there stay as given.
std::string MemoryFileSystem::Key(std::string_view path) const {
  const DosPath given = SplitDosPath(path);
  // A drive stands at "/X:"; a relative path starts at the current directory.
  std::vector<std::string> parts;
  if (given.drive) {
    // The empty key stands for an unknown drive; OpenRead, StageMade and ChangeDirectory turn it
    // into error 15.
    if (!drives_.count(*given.drive)) return "";
    // A path with a drive starts at that drive's top folder, rooted or not; the current directory
    // plays no part.
    parts.push_back(std::string(1, *given.drive) + ":");
  } else if (!given.rooted) {
    parts = SplitDosPath(cwd_).names;
  }
  for (const std::string& name : given.names) {
    if (name == "..") {
      // At the root ".." has nothing to drop and stays there.
      if (!parts.empty()) parts.pop_back();
    } else if (name != ".") {
      parts.push_back(name);
    }
  }
  // Each name as the folder holds it, found ignoring case when its exact case is not there.
  std::string key;
  for (const std::string& part : parts) {
    const std::string folder = key.empty() ? "/" : key;
    // The folder is the key found so far, in its held case, so the names must be resolved from
    // left to right.
    key += "/" + Match(folder, part).value_or(part);
  }
  return key.empty() ? "/" : key;
}

std::string MemoryFileSystem::Parent(const std::string& key) {
  // "/A/B" gives "/A", while "/A" and "/" both give "/".
  const std::size_t slash = key.rfind('/');
  if (slash == 0 || slash == std::string::npos) return "/";
  return key.substr(0, slash);
}

void MemoryFileSystem::AddDrive(char letter, bool folder_exists) {
  const char drive = AsciiUpper(letter);
  // The letter is known even when its folder is not: paths on it then get a key, but opening a
  // file there gives 3 and changing to the drive gives 15.
  drives_.insert(drive);
  if (folder_exists) directories_.insert(std::string("/") + drive + ":");
}

void MemoryFileSystem::AddFifo(std::string_view path) {
  const std::string key = NewKey(path);
  AddDirectory(Parent(key));
  specials_.insert(key);
}

// The key of a new entry: its folders found as Key finds them, its own name exactly as given,
// so that names differing only in case can stand side by side, as on the host.
std::string MemoryFileSystem::NewKey(std::string_view path) const {
  const std::string key = Key(path);
  const DosPath given = SplitDosPath(path);
  const std::string name = given.names.empty() ? "" : given.names.back();
  // A name right behind a drive ("C:NAME") is found as Key finds it.
  const bool behind_drive = given.drive && !given.rooted && given.names.size() <= 1;
  // These have no plain last name to keep, so the key stands as Key found it, empty for an unknown
  // drive.
  if (key.empty() || key == "/" || name.empty() || name == "." || name == ".." || behind_drive ||
      name.find(':') != std::string::npos) {
    return key;
  }
  const std::string parent = Parent(key);
  // With "/readme" held, a new "/README" gets its own key, where Key alone would have led to the
  // old entry.
  return (parent == "/" ? "" : parent) + "/" + name;
}

void MemoryFileSystem::AddDirectory(std::string_view path) {
  // Climbs from the folder to the root, so that no entry is left without its parents. The test for
  // "/" ends the loop, since the root is its own parent.
  for (std::string key = NewKey(path); !key.empty() && key != "/"; key = Parent(key)) {
    directories_.insert(key);
  }
}

void MemoryFileSystem::AddFile(std::string_view path, std::vector<std::uint8_t> bytes) {
  const std::string key = NewKey(path);
  AddDirectory(Parent(key));
  files_[key] = std::move(bytes);
}

void MemoryFileSystem::AddFile(std::string_view path, std::string_view bytes) {
  AddFile(path, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

// Takes away files only; folders and special entries stay.
void MemoryFileSystem::Remove(std::string_view path) { files_.erase(Key(path)); }

std::vector<std::string> MemoryFileSystem::Entries(std::string_view folder) const {
  const std::string key = Key(folder);
  const std::string prefix = key == "/" ? "/" : key + "/";
  // The set puts the names in byte order and drops doubles between the containers.
  std::set<std::string> names;
  const auto consider = [&](const std::string& entry) {
    if (entry.size() > prefix.size() && entry.compare(0, prefix.size(), prefix) == 0 &&
        entry.find('/', prefix.size()) == std::string::npos) {
      names.insert(entry.substr(prefix.size()));
    }
  };
  for (const auto& [entry, bytes] : files_) consider(entry);
  for (const std::string& entry : directories_) consider(entry);
  for (const std::string& entry : specials_) consider(entry);
  return std::vector<std::string>(names.begin(), names.end());
}

bool MemoryFileSystem::HasFile(std::string_view path) const { return files_.count(Key(path)); }

std::vector<std::uint8_t> MemoryFileSystem::FileBytes(std::string_view path) const {
  auto it = files_.find(Key(path));
  return it == files_.end() ? std::vector<std::uint8_t>{} : it->second;
}

// For this and the faults below, the path is resolved now: a later ChangeDirectory does not move
// the fault. The file need not exist yet, and a second order for the same path replaces the first.
void MemoryFileSystem::FailOpen(std::string_view path, int error) {
  open_faults_[Key(path)] = error;
}
void MemoryFileSystem::FailReadsFrom(std::string_view path, std::uint64_t offset, int error) {
  read_faults_[Key(path)] = ReadFault{offset, error};
}
void MemoryFileSystem::FailReadsFromNth(std::string_view path, int n, int error) {
  nth_read_faults_[Key(path)] = {n, error};
}
void MemoryFileSystem::FailPositioningFrom(std::string_view path, std::uint64_t offset, int error) {
  position_faults_[Key(path)] = ReadFault{offset, error};
}
void MemoryFileSystem::FailCreate(std::string_view path, int error) {
  create_faults_[Key(path)] = error;
}
void MemoryFileSystem::FailWrite(std::string_view path, int error) {
  write_faults_[Key(path)] = error;
}
void MemoryFileSystem::FailSync(std::string_view path, int error) {
  sync_faults_[Key(path)] = error;
}
void MemoryFileSystem::FailRename(std::string_view path, int error) {
  rename_faults_[Key(path)] = error;
}
void MemoryFileSystem::FailFolderSync(std::string_view folder, int error) {
  folder_sync_faults_[Key(folder)] = error;
}
void MemoryFileSystem::HoldFolder(std::string_view folder, int turns) {
  held_folders_[Key(folder)] = turns;
}

OpenResult MemoryFileSystem::OpenRead(std::string_view path, Share) {
  const std::string key = Key(path);
  if (key.empty()) return OpenResult{15, nullptr};
  // An ordered fault comes before the search, so it strikes even where no file is held.
  if (auto f = open_faults_.find(key); f != open_faults_.end())
    return OpenResult{f->second, nullptr};
  auto it = files_.find(key);
  if (it == files_.end()) {
    if (directories_.count(key) || specials_.count(key)) return OpenResult{5, nullptr};
    // 2 when the folder is there and only the name is missing, 3 when the folder is missing too.
    return OpenResult{directories_.count(Parent(key)) ? 2 : 3, nullptr};
  }
  // Only openings that succeed are counted.
  ++opens_;
  auto fault = read_faults_.find(key);
  const bool has_fault = fault != read_faults_.end();
  // The reader takes the faults as they stand now; those ordered later reach only later openings.
  auto file =
      std::make_unique<MemoryInputFile>(it->second, has_fault, has_fault ? fault->second.offset : 0,
                                        has_fault ? fault->second.error : 0, open_files_);
  if (auto nth = nth_read_faults_.find(key); nth != nth_read_faults_.end()) {
    file->FailFromNthRead(nth->second.first, nth->second.second);
  }
  if (auto at = position_faults_.find(key); at != position_faults_.end()) {
    file->FailPositionsFrom(at->second.offset, at->second.error);
  }
  return OpenResult{0, std::move(file)};
}

bool MemoryFileSystem::Exists(std::string_view path) {
  // Key would take an empty path for the current directory and find it.
  if (UpToNul(path).empty()) return false;
  const std::string key = Key(path);
  return !key.empty() && Holds(key);
}

// Staged files wait in the batch; the faults strike at the step they are set for, as the
// host's would.
class MemoryFileSystem::Batch : public ReplaceBatch {
 public:
  Batch(MemoryFileSystem& files, TurnWait wait)
      : files_(files), wait_(std::move(wait)), pending_(files.pending_) {}
  // A batch dropped without a commit takes its files off the count and leaves files_ as it was.
  // After Commit staged_ is empty, so nothing is taken off twice.
  ~Batch() override { *pending_ -= static_cast<int>(staged_.size()); }
  Batch(const Batch&) = delete;
  Batch& operator=(const Batch&) = delete;

  // The checks run in a fixed order, and the content is not asked for until all have passed; a
  // refused file is neither staged nor counted.
  WriteResult StageMade(std::string_view path, const FileContent& content) override {
    const std::string key = files_.Key(path);
    if (key.empty()) return WriteResult::NotCreated(15, path);
    if (auto f = files_.create_faults_.find(key); f != files_.create_faults_.end()) {
      return WriteResult::FolderRefused(f->second, path);
    }
    if (!files_.directories_.count(Parent(key))) return WriteResult::FolderRefused(3, path);
    // The other program's turns pass only while this batch waits for them.
    if (auto held = files_.held_folders_.find(Parent(key)); held != files_.held_folders_.end()) {
      // The count is held by the file system, so turns waited out stay spent for later batches.
      // With 3 turns and a wait that agrees once and then refuses, 2 are left.
      for (; held->second > 0; --held->second) {
        // Without a wait function a held folder fails at once.
        if (!wait_ || !wait_(Parent(key))) return WriteResult::FolderRefused(kFolderInUse, path);
      }
    }
    if (files_.directories_.count(key) || files_.specials_.count(key)) {
      return WriteResult::NotCreated(5, path);
    }
    if (auto f = files_.write_faults_.find(key); f != files_.write_faults_.end()) {
      return WriteResult::WriteFailed(f->second, path);
    }
    std::vector<std::uint8_t> bytes;
    content([&bytes](std::span<const std::uint8_t> piece) {
      bytes.insert(bytes.end(), piece.begin(), piece.end());
      return true;
    });
    // The resolved key is kept for the commit, so a change of directory in between does not move
    // the target; the path as given serves for messages.
    staged_.push_back(Staged{key, std::string(path), std::move(bytes)});
    ++*pending_;
    return WriteResult::Written();
  }

  // Works in three passes over the files, in the order they were staged: syncing, putting in
  // place, syncing folders. The first error ends the work, and the batch is empty afterwards
  // either way.
  CommitResult Commit() override {
    CommitResult result;
    const int staged = static_cast<int>(staged_.size());
    // All sync faults are looked for before anything is replaced, so a failure here leaves every
    // old file as it was and reports 0 done.
    for (const Staged& s : staged_) {
      if (auto f = files_.sync_faults_.find(s.key); f != files_.sync_faults_.end()) {
        result = CommitResult::FileFailed(f->second, s.given, 0, staged);
        break;
      }
    }
    std::vector<const Staged*> renamed;
    for (const Staged& s : staged_) {
      if (result.error != 0) break;
      // Files already put in place stay: when the second of 3 fails, the first is new, the other
      // two are old, and 1 of 3 is reported.
      if (auto f = files_.rename_faults_.find(s.key); f != files_.rename_faults_.end()) {
        result =
            CommitResult::FileFailed(f->second, s.given, static_cast<int>(renamed.size()), staged);
        break;
      }
      files_.files_[s.key] = s.bytes;
      // These pointers lead into staged_, which must not change until the last pass is over.
      renamed.push_back(&s);
    }
    for (const Staged* s : renamed) {
      if (result.error != 0) break;
      if (auto f = files_.folder_sync_faults_.find(Parent(s->key));
          f != files_.folder_sync_faults_.end()) {
        // By now all the files are in place, so the full count is reported as done along with the
        // error.
        result = CommitResult::FolderFailed(f->second, s->given, staged, staged);
      }
    }
    *pending_ -= static_cast<int>(staged_.size());
    // Cleared only after its size has left the count, so that the destructor subtracts 0.
    staged_.clear();
    return result;
  }

 private:
  struct Staged {
    std::string key;
    std::string given;
    std::vector<std::uint8_t> bytes;
  };
  // A reference, not a share: the file system must outlive any staging or commit.
  MemoryFileSystem& files_;
  TurnWait wait_;
  std::shared_ptr<int> pending_;
  std::vector<Staged> staged_;
};

std::unique_ptr<ReplaceBatch> MemoryFileSystem::BeginReplace(TurnWait wait) {
  return std::make_unique<Batch>(*this, std::move(wait));
}

int MemoryFileSystem::ChangeDirectory(std::string_view given) {
  const std::string_view path = UpToNul(given);
  // An empty path succeeds and changes nothing.
  if (path.empty()) return 0;
  const std::string key = Key(path);
  if (key.empty()) return 15;
  // A drive alone whose folder is not there is no drive to change to.
  if (path.size() == 2 && path[1] == ':' && !directories_.count(key)) return 15;
  if (!directories_.count(key)) return 3;
  // Reached only for a folder that is held, so a failed change leaves the old directory in force.
  // The key keeps the folder's own letter case.
  cwd_ = key;
  return 0;
}

}  // namespace tly
