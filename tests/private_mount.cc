/*
 * Forks a child that enters a mount namespace of its own, mounts a tmpfs on a temporary folder and
 * runs the body there. The body's return value travels back as the child's exit status, which the
 * parent waits for and turns into the optional result. The last two functions work on the mounted
 * path from inside the body.
 */
#include "tests/private_mount.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/temp_folder.h"

namespace tly::testing {
namespace {

// The child's exit status for a failed set-up, which the parent turns into no value; a body must
// not return 126 itself.
constexpr int kUnsupported = 126;

bool WriteFile(const char* path, const std::string& text) {
  const int fd = open(path, O_WRONLY);
  if (fd < 0) return false;
  const bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  return ok;
}

// A mount namespace of this process's own: as root directly, otherwise (or where root lacks
// the right) inside a user namespace that maps this user to root.
bool EnterPrivateMounts() {
  if (unshare(CLONE_NEWNS) != 0) {
    // Read before the unshare: in a new user namespace without a mapping both calls give the
    // overflow id.
    const uid_t uid = getuid();
    const gid_t gid = getgid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    // The kernel refuses an unprivileged write to gid_map until setgroups is denied.
    WriteFile("/proc/self/setgroups", "deny");
    if (!WriteFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !WriteFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
      return false;
    }
  }
  // Mounts made here stay here.
  return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

}  // namespace

std::optional<int> InPrivateFileSystem(int kib,
                                       const std::function<int(const std::string&)>& body) {
  TempFolder folder;
  const std::string path = folder.path().string();
  // The child would otherwise inherit unwritten stdio text and print it a second time.
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) return std::nullopt;
  if (pid == 0) {
    if (!EnterPrivateMounts()) _exit(kUnsupported);
    const std::string size = "size=" + std::to_string(kib) + "k,mode=0777";
    if (mount("tmpfs", path.c_str(), "tmpfs", 0, size.c_str()) != 0) _exit(kUnsupported);
    const int code = body(path);
    std::fflush(nullptr);
    // _exit runs no destructors, so the folder object is destroyed in the parent alone.
    _exit(code);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return 125;
  if (WEXITSTATUS(status) == kUnsupported) return std::nullopt;
  return WEXITSTATUS(status);
}

bool RemountReadOnly(const std::string& folder) {
  // Fails while a file there is still open for writing, so the body closes its files first.
  return mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

void FillUp(const std::string& folder) {
  const std::string path = folder + "/filler";
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return;
  static const char zeros[4096] = {};
  while (write(fd, zeros, sizeof zeros) > 0) {
  }
  // The last partial block too.
  while (write(fd, zeros, 1) > 0) {
  }
  close(fd);
}

}  // namespace tly::testing
