// The host's files under the DOS-style path rules of console/files.h.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "console/files.h"

namespace tly {
namespace {

// Small record reads are served from this much read-ahead, so that a pass over a large file
// one record at a time costs about as much as reading the file.
constexpr std::size_t kReadAhead = 64 * 1024;

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return Upper(x) == Upper(y); });
}

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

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

// The entry of the folder whose name equals `name` but for letter case; the first in sorted
// order when several do.
std::optional<std::string> FindIgnoringCase(const std::string& folder, const std::string& name) {
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return std::nullopt;
  std::vector<std::string> matches;
  while (const dirent* entry = readdir(dir)) {
    const std::string_view entry_name(entry->d_name);
    if (entry_name == "." || entry_name == "..") continue;
    if (EqualsIgnoringCase(entry_name, name)) matches.emplace_back(entry_name);
  }
  closedir(dir);
  if (matches.empty()) return std::nullopt;
  return *std::min_element(matches.begin(), matches.end());
}

std::string WorkingDirectory() {
  std::vector<char> buffer(PATH_MAX);
  for (;;) {
    if (getcwd(buffer.data(), buffer.size()) != nullptr) return std::string(buffer.data());
    if (errno != ERANGE) return "";
    buffer.resize(buffer.size() * 2);
  }
}

std::string RealPath(const std::string& path) {
  char* real = realpath(path.c_str(), nullptr);
  if (real == nullptr) return path;
  std::string result(real);
  std::free(real);
  return result;
}

// Whether the current directory lies in the folder tree of `root`.
bool WorkingDirectoryWithin(const std::string& root) {
  const std::string cwd = WorkingDirectory();
  const std::string real = RealPath(root);
  if (cwd.empty()) return false;
  if (real == "/") return true;
  return cwd == real || (cwd.size() > real.size() && cwd.compare(0, real.size(), real) == 0 &&
                         cwd[real.size()] == '/');
}

class HostInputFile : public InputFile {
 public:
  explicit HostInputFile(int fd) : fd_(fd) {}
  ~HostInputFile() override { close(fd_); }
  HostInputFile(const HostInputFile&) = delete;
  HostInputFile& operator=(const HostInputFile&) = delete;

  std::uint64_t Size() override {
    struct stat st;
    if (fstat(fd_, &st) != 0) return 0;
    return static_cast<std::uint64_t>(st.st_size);
  }

  ReadResult ReadAt(std::uint64_t offset, std::span<std::uint8_t> buffer) override {
    if (buffer.empty()) return ReadResult{0, 0};
    if (offset > static_cast<std::uint64_t>(LLONG_MAX) - kReadAhead) return ReadResult{0, 0};
    if (offset >= ahead_offset_ && offset + buffer.size() <= ahead_offset_ + ahead_.size()) {
      std::memcpy(buffer.data(), ahead_.data() + (offset - ahead_offset_), buffer.size());
      return ReadResult{0, buffer.size()};
    }
    if (buffer.size() >= kReadAhead) return ReadFully(offset, buffer);

    ahead_.resize(kReadAhead);
    const ReadResult filled = ReadFully(offset, ahead_);
    if (filled.error != 0) {
      ahead_.clear();
      return ReadResult{filled.error, 0};
    }
    ahead_.resize(filled.bytes);
    ahead_offset_ = offset;
    const std::size_t n = std::min(buffer.size(), ahead_.size());
    std::memcpy(buffer.data(), ahead_.data(), n);
    return ReadResult{0, n};
  }

 private:
  // Reads until the buffer is full or the file ends.
  ReadResult ReadFully(std::uint64_t offset, std::span<std::uint8_t> buffer) {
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

  int fd_;
  std::vector<std::uint8_t> ahead_;
  std::uint64_t ahead_offset_ = 0;
};

// A path text resolved to a host path.
struct HostPath {
  int error = 0;              // 15 for an unmapped drive
  std::string path;           // the host path, relative paths from the current directory
  bool folder_exists = true;  // every folder on the way to the last name exists
};

// "\" and "/" separate; "X:" names the folder of TLY_DRIVE_X; a name that does not exist
// with its exact case is looked up ignoring case in its folder.
HostPath Resolve(const Environment& environment, std::string_view text) {
  std::string p(text);
  std::replace(p.begin(), p.end(), '\\', '/');
  HostPath result;
  std::string folder;  // where the walk starts; empty for the current directory
  std::string rest = p;
  if (p.size() >= 2 && p[1] == ':' && IsDriveLetter(p[0])) {
    const std::optional<std::string> root =
        environment.Get(std::string("TLY_DRIVE_") + Upper(p[0]));
    if (!root || root->empty()) return HostPath{15, "", false};
    rest = p.substr(2);
    // "C:NAME" is relative to the drive's current folder: ours, when it lies on that drive.
    folder = (rest.empty() || rest[0] != '/') && WorkingDirectoryWithin(*root) ? "" : *root;
  } else if (!p.empty() && p[0] == '/') {
    folder.push_back('/');  // the root (an assignment here trips a GCC 12 false warning)
  }

  std::vector<std::string> names;
  for (std::size_t start = 0; start <= rest.size();) {
    std::size_t end = rest.find('/', start);
    if (end == std::string::npos) end = rest.size();
    if (end > start) names.push_back(rest.substr(start, end - start));
    start = end + 1;
  }

  std::string path = folder;
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::string candidate = Join(path, names[i]);
    if (names[i] != "." && names[i] != ".." && !EntryExists(candidate)) {
      if (std::optional<std::string> match = FindIgnoringCase(path, names[i])) {
        candidate = Join(path, *match);
      }
    }
    path = std::move(candidate);
    if (i + 1 < names.size() && !IsFolder(path)) result.folder_exists = false;
  }
  result.path = path.empty() ? "." : path;
  return result;
}

}  // namespace

OpenResult HostFileSystem::OpenRead(std::string_view path, Share) {
  // Share::kDenyWrite has no counterpart here: Linux knows no mandatory sharing modes, and an
  // advisory lock would only risk stopping the BBS. Every open is read-only and lock-free.
  const HostPath host = Resolve(environment_, path);
  if (host.error != 0) return OpenResult{host.error, nullptr};
  const int fd = open(host.path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    const int e = errno;
    if (e == ENOENT && !host.folder_exists) return OpenResult{3, nullptr};
    return OpenResult{DosErrorFromErrno(e, false), nullptr};
  }
  struct stat st;
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    close(fd);
    return OpenResult{5, nullptr};  // a folder cannot be opened as a file
  }
  return OpenResult{0, std::make_unique<HostInputFile>(fd)};
}

bool HostFileSystem::Exists(std::string_view path) {
  if (path.empty()) return false;
  const HostPath host = Resolve(environment_, path);
  return host.error == 0 && EntryExists(host.path);
}

WriteResult HostFileSystem::ReplaceFile(std::string_view path,
                                        std::span<const std::uint8_t> bytes) {
  const HostPath host = Resolve(environment_, path);
  if (host.error != 0) return WriteResult{host.error, false};
  if (!host.folder_exists) return WriteResult{3, false};

  std::string target = host.path;
  struct stat st;
  if (lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    target = RealPath(target);  // replace the file the link points to, not the link
  }
  const bool replacing = stat(target.c_str(), &st) == 0;
  if (replacing && S_ISDIR(st.st_mode)) return WriteResult{5, false};
  // A file the user may not write stays as it is, as a read-only file does on DOS.
  if (replacing && access(target.c_str(), W_OK) != 0) {
    return WriteResult{DosErrorFromErrno(errno, true), false};
  }

  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  std::string temp = folder + "." + name + ".XXXXXX";
  const int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    const int e = errno;
    return WriteResult{e == ENOENT ? 3 : DosErrorFromErrno(e, true), false};
  }

  mode_t mode = 0;
  if (replacing) {
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  fchmod(fd, mode);

  auto fail = [&](int e) {
    unlink(temp.c_str());
    return WriteResult{DosErrorFromErrno(e, true), true};
  };
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int e = n < 0 ? errno : EIO;
      close(fd);
      return fail(e);
    }
    done += static_cast<std::size_t>(n);
  }
  if (close(fd) != 0) return fail(errno);
  if (rename(temp.c_str(), target.c_str()) != 0) return fail(errno);
  return WriteResult{0, true};
}

std::string HostFileSystem::CurrentDirectory() { return WorkingDirectory(); }

int HostFileSystem::ChangeDirectory(std::string_view path) {
  if (path.empty()) return 0;
  if (path.size() == 2 && path[1] == ':' && IsDriveLetter(path[0])) {
    // A drive alone: make it current, keeping our folder when it already lies on that drive.
    const std::optional<std::string> root =
        environment_.Get(std::string("TLY_DRIVE_") + Upper(path[0]));
    if (!root || root->empty()) return 15;
    if (WorkingDirectoryWithin(*root)) return 0;
    return chdir(root->c_str()) == 0 ? 0 : 15;
  }
  const HostPath host = Resolve(environment_, path);
  if (host.error != 0) return host.error;
  if (chdir(host.path.c_str()) == 0) return 0;
  const int e = errno;
  if (e == ENOENT || e == ENOTDIR) return 3;
  return DosErrorFromErrno(e, false);
}

}  // namespace tly
