// The host's files under the DOS-style path rules of os/file_system.h.

#include "os/host_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <vector>

#include "model/ascii_case.h"
#include "model/dos_path.h"
#include "os/dos_errors.h"
#include "os/file_system.h"
#include "os/signals.h"

namespace tly {
namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return AsciiUpper(x) == AsciiUpper(y);
         });
}

bool IsAlphanumeric(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

std::string Join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

bool EntryExists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

bool IsFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The entry among `names` that equals `name` but for letter case; the first in sorted order
// when several do.
std::optional<std::string> MatchIgnoringCase(const std::vector<std::string>& names,
                                             const std::string& name) {
  const std::string* best = nullptr;
  for (const std::string& entry : names) {
    if (EqualsIgnoringCase(entry, name) && (best == nullptr || entry < *best)) best = &entry;
  }
  if (best == nullptr) return std::nullopt;
  return *best;
}

// The names in the open folder `fd`, "." and ".." left out; the descriptor stays open, read
// to its end. Read straight from the kernel's entries: a directory stream would ask the
// folder's kind and flags again first.
std::vector<std::string> ListFolder(int fd) {
  std::vector<std::string> names;
  if (fd < 0) return names;
  alignas(dirent64) char entries[16 * 1024];
  for (;;) {
    const ssize_t n = getdents64(fd, entries, sizeof entries);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    for (ssize_t at = 0; at < n;) {
      const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
      const std::string_view entry_name(entry->d_name);
      if (entry_name != "." && entry_name != "..") names.emplace_back(entry_name);
      at += entry->d_reclen;
    }
  }
  return names;
}

std::optional<std::string> FindIgnoringCase(const std::string& folder, const std::string& name) {
  const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  std::optional<std::string> match = MatchIgnoringCase(ListFolder(fd), name);
  if (fd >= 0) close(fd);
  return match;
}

std::string WorkingDirectory() {
  std::vector<char> buffer(PATH_MAX);
  for (;;) {
    if (getcwd(buffer.data(), buffer.size()) != nullptr) return std::string(buffer.data());
    if (errno != ERANGE) return "";
    buffer.resize(buffer.size() * 2);
  }
}

std::optional<std::string> RealPath(const std::string& path) {
  char* real = realpath(path.c_str(), nullptr);
  if (real == nullptr) return std::nullopt;
  std::string result(real);
  std::free(real);
  return result;
}

// Whether the current directory lies in the folder tree of `root`.
bool WorkingDirectoryWithin(const std::string& root) {
  const std::string cwd = WorkingDirectory();
  const std::string real = RealPath(root).value_or(root);
  if (cwd.empty()) return false;
  if (real == "/") return true;
  return cwd == real || (cwd.size() > real.size() && cwd.compare(0, real.size(), real) == 0 &&
                         cwd[real.size()] == '/');
}

// Reads go straight to the file: the record walks keep the one read-ahead block
// (common/record_reader.h), and a read always sees the file as it is now.
// Its size is the one found when it was opened, as a walk over its records counts them.
class HostInputFile : public InputFile {
 public:
  HostInputFile(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
  ~HostInputFile() override { close(fd_); }
  HostInputFile(const HostInputFile&) = delete;
  HostInputFile& operator=(const HostInputFile&) = delete;

  std::uint64_t Size() override { return size_; }

  std::optional<std::int64_t> ModifiedSeconds() override {
    struct stat st;
    if (fstat(fd_, &st) != 0) return std::nullopt;
    return static_cast<std::int64_t>(st.st_mtim.tv_sec);
  }

  // Reads until the buffer is full or the file ends.
  ReadResult ReadAt(std::uint64_t offset, std::span<std::uint8_t> buffer) override {
    if (offset > static_cast<std::uint64_t>(LLONG_MAX) - buffer.size()) return ReadResult{0, 0};
    std::size_t done = 0;
    while (done < buffer.size()) {
      const ssize_t n =
          pread(fd_, buffer.data() + done, buffer.size() - done, static_cast<off_t>(offset + done));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return ReadResult{DosErrorFromErrno(errno, false), 0};
      if (n == 0) break;
      done += static_cast<std::size_t>(n);
    }
    return ReadResult{0, done};
  }

 private:
  int fd_;
  std::uint64_t size_;
};

// What marks a temporary file of this layer: "." + name + ".~tly" + ten letters or digits.
// No person names a file so; a sysop's own ".TLY_CALL.ANS.backup" is never taken for one.
constexpr std::string_view kTemporaryMark = ".~tly";
constexpr std::size_t kTemporarySuffixSize = 10;

bool IsTemporaryOf(std::string_view entry, std::string_view name) {
  if (entry.size() != 1 + name.size() + kTemporaryMark.size() + kTemporarySuffixSize) return false;
  if (entry[0] != '.' || entry.substr(1, name.size()) != name) return false;
  if (entry.substr(1 + name.size(), kTemporaryMark.size()) != kTemporaryMark) return false;
  return std::all_of(entry.end() - kTemporarySuffixSize, entry.end(), IsAlphanumeric);
}

bool LooksTemporary(std::string_view entry) {
  const std::size_t mark = entry.rfind(kTemporaryMark);
  return entry.size() > 1 + kTemporaryMark.size() + kTemporarySuffixSize && entry[0] == '.' &&
         mark != std::string_view::npos && mark > 1 &&
         mark + kTemporaryMark.size() + kTemporarySuffixSize == entry.size();
}

// Letters or digits that another writer is unlikely to pick; O_EXCL settles a clash. A
// seed from the system once a run, then splitmix64: a full Mersenne Twister set up from
// std::random_device cost more than the run's other start-up together.
std::string TemporarySuffix() {
  static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::uint64_t state = [] {
    std::uint64_t seed = 0;
    if (getrandom(&seed, sizeof seed, GRND_NONBLOCK) != sizeof seed) {
      seed = static_cast<std::uint64_t>(getpid()) ^ static_cast<std::uint64_t>(time(nullptr));
    }
    return seed;
  }();
  state += 0x9E3779B97F4A7C15u;
  std::uint64_t z = state;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  z ^= z >> 31;
  std::string suffix(kTemporarySuffixSize, ' ');
  for (char& c : suffix) {
    c = kChars[z % (sizeof kChars - 1)];
    z /= sizeof kChars - 1;
  }
  return suffix;
}

mode_t CurrentUmask() {
  const mode_t mask = umask(0);
  umask(mask);
  return mask;
}

}  // namespace

std::string HostFileSystem::Resolved::Path() const {
  if (name.empty()) return folder.empty() ? "." : folder;
  return Join(folder, name);
}

std::string HostFileSystem::ResolveFolder(const std::string& start,
                                          const std::vector<std::string>& names, std::size_t count,
                                          bool& exists) {
  exists = true;
  // The longest prefix resolved before is where the walk goes on. The keys of the prefixes
  // are the leading parts of one text.
  std::string all = start + '\0';
  std::vector<std::size_t> ends(count + 1);
  ends[0] = all.size();
  for (std::size_t i = 0; i < count; ++i) {
    all += '/';
    all += names[i];
    ends[i + 1] = all.size();
  }
  const auto key = [&](std::size_t i) { return std::string_view(all).substr(0, ends[i]); };
  std::size_t done = count;
  std::string path = start;
  // A drive's folder is the first folder of the walk: it must be there too.
  if (start.size() > 1 && folders_.find(key(0)) == folders_.end()) {
    if (!IsFolder(start)) {
      exists = false;
      return count == 0 ? start : Join(start, names[0]);
    }
    folders_.emplace(key(0), start);
  }
  for (;; --done) {
    if (done == 0) break;
    if (auto it = folders_.find(key(done)); it != folders_.end()) {
      path = it->second;
      break;
    }
  }
  for (std::size_t i = done; i < count; ++i) {
    // Past the first folder that is not there nothing is looked up: the rest is only named.
    if (!exists) {
      path = Join(path, names[i]);
      continue;
    }
    // One stat for the common case, a folder there in the exact case; a name that leads
    // nowhere is asked again only to tell a link to nothing from a name not there.
    std::string candidate = Join(path, names[i]);
    struct stat st;
    bool found = stat(candidate.c_str(), &st) == 0;
    if (!found && names[i] != "." && names[i] != ".." && !EntryExists(candidate)) {
      if (std::optional<std::string> match = FindIgnoringCase(path, names[i])) {
        candidate = Join(path, *match);
        found = stat(candidate.c_str(), &st) == 0;
      }
    }
    path = std::move(candidate);
    if (found && S_ISDIR(st.st_mode)) {
      folders_.emplace(key(i + 1), path);
    } else {
      exists = false;
    }
  }
  return path;
}

// "\" and "/" separate; "X:" names the folder of TLY_DRIVE_X; a name that does not exist
// with its exact case is looked up ignoring case in its folder (the last name by the caller).
HostFileSystem::Resolved HostFileSystem::Resolve(std::string_view text) {
  DosPath path = SplitDosPath(text);
  Resolved result;
  std::string start;  // where the walk starts; empty for the current directory
  if (path.drive) {
    const std::optional<std::string> root =
        environment_.Get(std::string("TLY_DRIVE_") + *path.drive);
    if (!root || root->empty()) return Resolved{15, "", "", false};
    // "C:NAME" is relative to the drive's current folder: ours, when it lies on that drive.
    start = !path.rooted && WorkingDirectoryWithin(*root) ? "" : *root;
  } else if (path.rooted) {
    start.push_back('/');  // the root (an assignment here trips a GCC 12 false warning)
  }

  // A path longer than the system takes, or a name longer than a folder entry can be, leads
  // nowhere; it is not walked, however many components it has.
  if (start.size() + path.length >= PATH_MAX) return Resolved{3, "", "", false};
  for (const std::string& name : path.names) {
    if (name.size() > NAME_MAX) return Resolved{3, "", "", false};
  }
  if (path.names.empty()) {
    result.folder = start;
    return result;
  }
  result.folder = ResolveFolder(start, path.names, path.names.size() - 1, result.folder_exists);
  result.name = std::move(path.names.back());
  return result;
}

namespace {

// The host path of a resolved name: the name as given when an entry of that exact name
// exists (or the folder is missing), else the entry that matches it ignoring case.
std::string Locate(const HostFileSystem::Resolved& r) {
  const std::string exact = r.Path();
  if (r.name.empty() || r.name == "." || r.name == ".." || !r.folder_exists) return exact;
  if (EntryExists(exact)) return exact;
  if (std::optional<std::string> match = FindIgnoringCase(r.folder, r.name)) {
    return Join(r.folder, *match);
  }
  return exact;
}

}  // namespace

OpenResult HostFileSystem::OpenRead(std::string_view path, Share) {
  // Share::kDenyWrite has no counterpart here: Linux knows no mandatory sharing modes, and an
  // advisory lock would only risk stopping the BBS. Every open is read-only and lock-free.
  // O_NONBLOCK: a FIFO in a file's place must not hold the run in open() for ever.
  auto try_open = [&](int& fd, bool& folder_exists) {
    const Resolved r = Resolve(path);
    if (r.error != 0) return r.error;
    folder_exists = r.folder_exists;
    fd = open(r.Path().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0 && errno == ENOENT && r.folder_exists && !r.name.empty() && !EntryExists(r.Path())) {
      if (std::optional<std::string> match = FindIgnoringCase(r.folder, r.name)) {
        fd = open(Join(r.folder, *match).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
      } else {
        errno = ENOENT;
      }
    }
    return 0;
  };
  int fd = -1;
  bool folder_exists = true;
  if (const int error = try_open(fd, folder_exists); error != 0) return OpenResult{error, nullptr};
  if (fd < 0 && (errno == ENOENT || errno == ENOTDIR) && !folders_.empty()) {
    folders_.clear();  // a folder resolved earlier may have moved: walk again
    if (const int error = try_open(fd, folder_exists); error != 0) {
      return OpenResult{error, nullptr};
    }
  }
  if (fd < 0) {
    const int e = errno;
    if (e == ENOENT && !folder_exists) return OpenResult{3, nullptr};
    return OpenResult{DosErrorFromErrno(e, false), nullptr};
  }
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return OpenResult{5, nullptr};  // a folder, a FIFO or a device is no file to read
  }
  // O_NONBLOCK stays: it has no effect on a regular file (open(2)).
  return OpenResult{0, std::make_unique<HostInputFile>(fd, static_cast<std::uint64_t>(st.st_size))};
}

bool HostFileSystem::Exists(std::string_view path) {
  if (UpToNul(path).empty()) return false;
  const Resolved r = Resolve(path);
  if (r.error != 0) return false;
  if (EntryExists(r.Path())) return true;
  // A name listed in its folder in another case is there.
  if (r.name.empty() || r.name == "." || r.name == ".." || !r.folder_exists) return false;
  return FindIgnoringCase(r.folder, r.name).has_value();
}

// The durable replacement of os/file_system.h. Every folder is opened once and worked in
// relative to its descriptor; its entries are listed at most once, for names that do not
// exist with their exact case and for the clean-up of temporary files a killed run left.
// A folder written in is locked (flock on the folder itself) from before its clean-up until
// the batch ends, so that two programs writing in one folder take turns and neither takes
// the other's live temporary files for stale ones. A temporary file's descriptor stays open
// for its sync at the commit, which saves opening each file again; when the process runs out
// of descriptors, those held are closed (their write-back has started) and their files are
// opened again for the sync, so a batch needs no more than one descriptor per folder.
class HostFileSystem::Batch : public ReplaceBatch {
 public:
  Batch(HostFileSystem& files, TurnWait wait) : files_(files), wait_(std::move(wait)) {}
  ~Batch() override {
    for (Staged& s : staged_) Discard(s);
    for (Folder& f : folders_) close(f.fd);  // which ends its lock
  }
  Batch(const Batch&) = delete;
  Batch& operator=(const Batch&) = delete;

  WriteResult StageMade(std::string_view path, const FileContent& content) override;
  CommitResult Commit() override;

 private:
  struct Folder {
    std::string host;
    int fd = -1;
    struct stat st {};
    bool locked = false;
    bool listed = false;
    std::vector<std::string> names;
    std::vector<std::string> stale;  // the names that look like temporary files, when listed
    bool changed = false;            // a file was renamed into it
  };
  struct Staged {
    std::string given;  // the path as the program named it
    std::size_t folder = 0;
    std::string name;
    std::string temp;
    int fd = -1;       // the temporary file's, while it is held open
    dev_t device = 0;  // the temporary file as written, found again at the commit once closed
    ino_t inode = 0;
    int error = 0;  // errno of a failed close when its descriptor was given up
    int slot = -1;
    bool pending = true;  // the temporary file is still there
  };
  // What a name in a folder stands for when it is replaced.
  struct Target {
    std::size_t folder = 0;
    std::string name;
    bool replacing = false;  // a file of that name is there
    struct stat st {};       // that file's, when replacing
  };

  void Step() {
    if (files_.step_hook_) files_.step_hook_();
  }
  // The path resolved as HostFileSystem::Resolve does it; a name in the folder text resolved
  // last is not walked again.
  Resolved ResolveStaged(std::string_view path);
  // The open folder, or -errno.
  long OpenFolder(const std::string& host);
  // 0, or the DOS error number when another program kept the folder past the wait.
  int Lock(Folder& f);
  const std::vector<std::string>& Names(Folder& f);
  void RemoveStaleTemporaries(Folder& f, const std::string& name);
  // Follows a link at the name only where the link rule allows; else the link is replaced.
  int FollowLink(Target& t);
  void Discard(Staged& s);
  void StartWriteBack();
  // Closes the descriptors of the staged files, for descriptors that ran out, their write-back
  // started first; whether any was.
  bool ReleaseDescriptors();
  // The outcome of `open` (a descriptor, or -1 with errno), tried again once the staged
  // files' descriptors are given up when the process has no more.
  template <typename Open>
  int OpenReleasing(Open open);
  // Drops the batch after a failure of the staged file `given` (or of its folder).
  CommitResult Fail(int error, std::string_view given, int replaced, bool folder = false);

  HostFileSystem& files_;
  TurnWait wait_;
  std::vector<Folder> folders_;
  std::vector<Staged> staged_;
  // The folder text of the path resolved last, the length of its name and the outcome.
  std::optional<Resolved> last_resolved_;
  std::string last_folder_text_;
  std::size_t last_name_size_ = 0;
  std::optional<mode_t> umask_;
  const uid_t euid_ = geteuid();
  const gid_t egid_ = getegid();
};

// The screens of a batch lie in one folder, and a name no longer than one resolved there
// meets the same limits: the folder's walk is done once.
HostFileSystem::Resolved HostFileSystem::Batch::ResolveStaged(std::string_view path) {
  const std::string_view given = UpToNul(path);
  const std::string_view folder = FolderPart(given);
  const std::string_view name = given.substr(folder.size());
  const bool plain_name = !name.empty() && name != "." && name != "..";
  if (plain_name && last_resolved_ && folder == last_folder_text_ &&
      name.size() <= last_name_size_) {
    Resolved r = *last_resolved_;
    r.name = std::string(name);
    return r;
  }
  Resolved r = files_.Resolve(path);
  last_resolved_.reset();
  if (plain_name && r.error == 0 && r.name == name) {
    last_resolved_ = r;
    last_folder_text_ = std::string(folder);
    last_name_size_ = name.size();
  }
  return r;
}

long HostFileSystem::Batch::OpenFolder(const std::string& host) {
  const std::string key = host.empty() ? "." : host;
  for (std::size_t i = 0; i < folders_.size(); ++i) {
    if (folders_[i].host == key) return static_cast<long>(i);
  }
  const int fd =
      OpenReleasing([&] { return open(key.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (fd < 0) return -errno;
  Folder folder;
  folder.host = key;
  folder.fd = fd;
  if (fstat(fd, &folder.st) != 0) {
    const int e = errno;
    close(fd);
    return -e;
  }
  folders_.push_back(std::move(folder));
  return static_cast<long>(folders_.size() - 1);
}

int HostFileSystem::Batch::Lock(Folder& f) {
  if (f.locked) return 0;
  for (;;) {
    if (flock(f.fd, LOCK_EX | LOCK_NB) == 0) break;
    if (errno == EINTR) continue;
    // A file system without locks (some network ones) cannot make anyone wait.
    if (errno != EWOULDBLOCK) break;
    if (!wait_ || !wait_(f.host)) return kFolderInUse;
  }
  f.locked = true;
  return 0;
}

const std::vector<std::string>& HostFileSystem::Batch::Names(Folder& f) {
  if (!f.listed) {
    // Once per batch, on the folder's own descriptor: its read position is not used again,
    // since everything else in the folder goes by name.
    f.listed = true;
    f.names = ListFolder(f.fd);
    for (const std::string& entry : f.names) {
      if (LooksTemporary(entry)) f.stale.push_back(entry);
    }
  }
  return f.names;
}

// A killed run cannot remove its temporary files; the next one does, before it writes. Only
// names of this layer's exact pattern for this target go, never a temporary file of ours, and
// only under the folder's lock, so never one of a run that is still going.
void HostFileSystem::Batch::RemoveStaleTemporaries(Folder& f, const std::string& name) {
  Names(f);
  for (auto it = f.stale.begin(); it != f.stale.end();) {
    if (IsTemporaryOf(*it, name) && unlinkat(f.fd, it->c_str(), 0) == 0) {
      Step();
      it = f.stale.erase(it);
    } else {
      ++it;
    }
  }
}

// The link rule: a link in place of a file is followed only when this user owns the link, or
// when the owner of the link owns both the folder it lies in and the file it leads to (the
// kernel's rule for links in shared folders, with the target's owner added). A link that
// someone else planted is replaced itself, and what it leads to is not touched: a run under
// root never writes a file that the owner of the folder could not write. A link to nothing
// is replaced too.
int HostFileSystem::Batch::FollowLink(Target& t) {
  const struct stat link = t.st;
  const uid_t owner = link.st_uid;
  const bool own = owner == euid_;
  if (!own && owner != folders_[t.folder].st.st_uid) return 0;
  const std::optional<std::string> real = RealPath(Join(folders_[t.folder].host, t.name));
  if (!real) {
    t.replacing = false;
    return 0;
  }
  const std::size_t slash = real->rfind('/');
  const long index = OpenFolder(slash == 0 ? "/" : real->substr(0, slash));
  if (index < 0) return DosErrorFromErrno(static_cast<int>(-index), true);
  const std::string name = real->substr(slash + 1);
  struct stat st;
  // Asked again of the folder now open, so a folder swapped meanwhile is seen as it is.
  if (fstatat(folders_[index].fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
      (!own && (st.st_uid != owner || !S_ISREG(st.st_mode)))) {
    return 0;
  }
  t.folder = static_cast<std::size_t>(index);
  t.name = name;
  t.st = st;
  return 0;
}

void HostFileSystem::Batch::Discard(Staged& s) {
  if (s.fd >= 0) close(s.fd);
  s.fd = -1;
  if (!s.pending) return;
  unlinkat(folders_[s.folder].fd, s.temp.c_str(), 0);
  ForgetTemporaryFile(s.slot);
  s.pending = false;
  Step();
}

bool HostFileSystem::Batch::ReleaseDescriptors() {
  StartWriteBack();
  bool released = false;
  for (Staged& s : staged_) {
    if (s.fd < 0) continue;
    struct stat written;
    if (fstat(s.fd, &written) != 0) {
      s.error = errno;
    } else {
      s.device = written.st_dev;
      s.inode = written.st_ino;
    }
    if (close(s.fd) != 0 && s.error == 0) s.error = errno;
    s.fd = -1;
    released = true;
  }
  return released;
}

template <typename Open>
int HostFileSystem::Batch::OpenReleasing(Open open) {
  const int fd = open();
  if (fd >= 0 || (errno != EMFILE && errno != ENFILE) || !ReleaseDescriptors()) return fd;
  return open();
}

WriteResult HostFileSystem::Batch::StageMade(std::string_view path, const FileContent& content) {
  Resolved r = ResolveStaged(path);
  if (r.error != 0) return WriteResult::NotCreated(r.error, path);
  if (!r.folder_exists) return WriteResult::FolderRefused(3, path);
  long index = OpenFolder(r.folder);
  if (index < 0 && (index == -ENOENT || index == -ENOTDIR) && !files_.folders_.empty()) {
    files_.folders_.clear();  // a folder resolved earlier may have moved: walk again
    last_resolved_.reset();
    r = ResolveStaged(path);
    if (r.error != 0) return WriteResult::NotCreated(r.error, path);
    if (!r.folder_exists) return WriteResult::FolderRefused(3, path);
    index = OpenFolder(r.folder);
  }
  if (index < 0) {
    const int e = static_cast<int>(-index);
    return WriteResult::FolderRefused(e == ENOENT || e == ENOTDIR ? 3 : DosErrorFromErrno(e, true),
                                      path);
  }
  if (r.name.empty() || r.name == "." || r.name == "..") return WriteResult::NotCreated(5, path);
  if (const int error = Lock(folders_[index]); error != 0)
    return WriteResult::FolderRefused(error, path);

  Target t{static_cast<std::size_t>(index), r.name};
  t.replacing = fstatat(folders_[index].fd, t.name.c_str(), &t.st, AT_SYMLINK_NOFOLLOW) == 0;
  if (!t.replacing) {
    if (std::optional<std::string> match = MatchIgnoringCase(Names(folders_[index]), t.name)) {
      t.name = *match;
      t.replacing = fstatat(folders_[index].fd, t.name.c_str(), &t.st, AT_SYMLINK_NOFOLLOW) == 0;
    }
  }
  // Whose a link planted by someone else stands for: its owner's, in the folder it lies in.
  std::optional<std::pair<uid_t, gid_t>> link_owner;
  if (t.replacing && S_ISLNK(t.st.st_mode)) {
    if (const int error = FollowLink(t); error != 0) return WriteResult::FolderRefused(error, path);
    if (S_ISLNK(t.st.st_mode)) {
      link_owner = std::make_pair(t.st.st_uid, t.st.st_gid);
      t.replacing = false;
    }
  }
  Folder& folder = folders_[t.folder];
  if (const int error = Lock(folder); error != 0) return WriteResult::FolderRefused(error, path);
  const struct stat& st = t.st;
  // Only a plain file is replaced: never a folder, a FIFO or a device.
  if (t.replacing && !S_ISREG(st.st_mode)) return WriteResult::NotCreated(5, path);
  // A file the user may not write stays as it is, as a read-only file does on DOS. Root
  // may write any file, and an owner's right is the mode's own: only others need asking.
  const bool may_write = euid_ == 0 || (st.st_uid == euid_ && (st.st_mode & S_IWUSR) != 0);
  if (t.replacing && !may_write && faccessat(folder.fd, t.name.c_str(), W_OK, 0) != 0) {
    return WriteResult::NotCreated(DosErrorFromErrno(errno, true), path);
  }
  RemoveStaleTemporaries(folder, t.name);

  // Created with the final permissions: a new file as any new file, an old file's own.
  const mode_t mode = t.replacing ? (st.st_mode & 07777) : 0666;
  Staged s;
  s.given = std::string(path);
  s.folder = t.folder;
  s.name = t.name;
  int fd = -1;
  int e = 0;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    s.temp = '.';
    s.temp += t.name;
    s.temp += kTemporaryMark;
    s.temp += TemporarySuffix();
    s.slot = RegisterTemporaryFile(folder.fd, s.temp.c_str());
    fd = OpenReleasing([&] {
      return openat(folder.fd, s.temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY,
                    mode & 0777);
    });
    e = errno;
    if (fd < 0) ForgetTemporaryFile(s.slot);
    if (fd < 0 && e != EEXIST) break;
  }
  if (fd < 0) {
    if (e == ENAMETOOLONG) return WriteResult::NotCreated(3, path);
    return WriteResult::FolderRefused(e == ENOENT ? 3 : DosErrorFromErrno(e, true), path);
  }
  Step();

  auto fail = [&](int error) {
    close(fd);
    Discard(s);
    return WriteResult::WriteFailed(DosErrorFromErrno(error, true), path);
  };
  // A root cron job must not hand the board's user screens it can no longer rewrite.
  const bool set_group = (folder.st.st_mode & S_ISGID) != 0;
  if (t.replacing && euid_ == 0 && (st.st_uid != 0 || st.st_gid != egid_ || set_group) &&
      fchown(fd, st.st_uid, st.st_gid) != 0) {
    return fail(errno);
  }
  if (link_owner && euid_ == 0 && fchown(fd, link_owner->first, link_owner->second) != 0) {
    return fail(errno);
  }
  if (t.replacing) {
    if (!umask_) umask_ = CurrentUmask();
    // The umask narrowed the create, and a change of owner drops the set-id bits.
    if (((mode & ~*umask_) != mode || (mode & 07000) != 0) && fchmod(fd, mode) != 0) {
      return fail(errno);
    }
  }
  int write_error = 0;
  content([&](std::span<const std::uint8_t> bytes) {
    for (std::size_t done = 0; write_error == 0 && done < bytes.size();) {
      const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) write_error = n < 0 ? errno : EIO;
      if (n > 0) done += static_cast<std::size_t>(n);
    }
    return write_error == 0;
  });
  if (write_error != 0) return fail(write_error);
  Step();
  s.fd = fd;
  staged_.push_back(std::move(s));
  return WriteResult::Written();
}

CommitResult HostFileSystem::Batch::Fail(int error, std::string_view given, int replaced,
                                         bool folder) {
  const int total = static_cast<int>(staged_.size());
  const int dos_error = DosErrorFromErrno(error, true);
  CommitResult result = folder ? CommitResult::FolderFailed(dos_error, given, replaced, total)
                               : CommitResult::FileFailed(dos_error, given, replaced, total);
  for (Staged& s : staged_) Discard(s);
  // What was renamed stays, made durable as far as the folder allows.
  for (Folder& f : folders_) {
    if (f.changed) fsync(f.fd);
    f.changed = false;
  }
  staged_.clear();
  return result;
}

// Starts the write-back of every staged file still held open, one after the other, so that
// the syncs that follow overlap. Started together, the writes reach the disk in a few
// requests: started one by one as each file was made, every file was a request of its own,
// and on a virtual disk each request costs the machine a notification.
void HostFileSystem::Batch::StartWriteBack() {
  for (const Staged& s : staged_) {
    if (s.fd >= 0) sync_file_range(s.fd, 0, 0, SYNC_FILE_RANGE_WRITE);
  }
}

CommitResult HostFileSystem::Batch::Commit() {
  StartWriteBack();
  // Nothing is put in place before every file's data is durable.
  for (Staged& s : staged_) {
    if (s.error != 0) return Fail(s.error, s.given, 0);
    int e = 0;
    if (s.fd >= 0) {
      if (fdatasync(s.fd) != 0) e = errno;
      if (close(s.fd) != 0 && e == 0) e = errno;
      s.fd = -1;
    } else {
      // Its descriptor was given up: the file is opened again, and must be the one written.
      Folder& f = folders_[s.folder];
      const int fd =
          openat(f.fd, s.temp.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
      if (fd < 0) return Fail(errno, s.given, 0);
      struct stat st;
      if (fstat(fd, &st) != 0) {
        e = errno;
      } else if (st.st_dev != s.device || st.st_ino != s.inode) {
        e = ESTALE;  // someone put another file in its place
      } else if (fdatasync(fd) != 0) {
        e = errno;
      }
      close(fd);
    }
    if (e != 0) return Fail(e, s.given, 0);
    Step();
  }
  int replaced = 0;
  for (Staged& s : staged_) {
    Folder& f = folders_[s.folder];
    if (renameat(f.fd, s.temp.c_str(), f.fd, s.name.c_str()) != 0) {
      return Fail(errno, s.given, replaced);
    }
    ForgetTemporaryFile(s.slot);
    s.pending = false;
    f.changed = true;
    ++replaced;
    Step();
  }
  for (Folder& f : folders_) {
    if (!f.changed) continue;
    f.changed = false;
    if (fsync(f.fd) != 0) {
      const int e = errno;
      const auto s = std::find_if(staged_.begin(), staged_.end(),
                                  [&](const Staged& x) { return &folders_[x.folder] == &f; });
      return Fail(e, s->given, replaced, true);
    }
    Step();
  }
  staged_.clear();
  return CommitResult::Committed();
}

std::unique_ptr<ReplaceBatch> HostFileSystem::BeginReplace(TurnWait wait) {
  InstallEndSignalHandler();
  return std::make_unique<Batch>(*this, std::move(wait));
}

std::string HostFileSystem::CurrentDirectory() { return WorkingDirectory(); }

std::string HostFileSystem::HostPathOf(std::string_view text) {
  const std::string_view given = UpToNul(text);
  if (given.empty()) return std::string(text);
  const Resolved host = Resolve(given);
  if (host.error != 0) return std::string(text);
  std::string path = Locate(host);
  if (path[0] != '/') {
    const std::string cwd = WorkingDirectory();
    if (!cwd.empty()) path = path == "." ? cwd : Join(cwd, path);
  }
  // A folder named as one stays one.
  if ((given.back() == '/' || given.back() == '\\') && path.back() != '/') path += '/';
  return path;
}

int HostFileSystem::ChangeDirectory(std::string_view given) {
  const std::string_view path = UpToNul(given);
  if (path.empty()) return 0;
  if (const DosPath parts = SplitDosPath(path); parts.drive && parts.length == 0) {
    // A drive alone: make it current, keeping our folder when it already lies on that drive.
    const std::optional<std::string> root =
        environment_.Get(std::string("TLY_DRIVE_") + *parts.drive);
    if (!root || root->empty()) return 15;
    if (WorkingDirectoryWithin(*root)) return 0;
    if (chdir(root->c_str()) != 0) return 15;
    folders_.clear();
    return 0;
  }
  const Resolved r = Resolve(path);
  if (r.error != 0) return r.error;
  if (chdir(Locate(r).c_str()) == 0) {
    folders_.clear();  // relative names mean other folders now
    return 0;
  }
  const int e = errno;
  if (e == ENOENT || e == ENOTDIR) return 3;
  return DosErrorFromErrno(e, false);
}

}  // namespace tly
