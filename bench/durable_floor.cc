// The least a correct, durable run of the generator must do, as a program of its own: read
// each of the board's files once, then write the 33 screens in the durable batch order
// (every temporary file written, write-back started on all, each one's data synced, all
// renamed over the old screens, the folder synced once). The contents are filler of the
// sizes given: only the I/O counts.
//
// Usage: durable_floor BOARD SIZE... (one size per screen, in the order of kScreens below)

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const char* const kInputs[] = {"TLY.CFG",        "RA/CONFIG.RA",        "RA/MESSAGES.RA",
                               "RA/SYSINFO.BBS", "MSGBASE/MSGINFO.BBS", "MSGBASE/USERS.BBS"};

int Fail(const std::string& what) {
  std::perror(what.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: durable_floor BOARD SIZE...\n");
    return 2;
  }
  const std::string board = argv[1];
  std::vector<char> block(256 * 1024);
  unsigned long checksum = 0;
  for (const char* input : kInputs) {
    const std::string path = board + "/" + input;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Fail(path);
    for (;;) {
      const ssize_t n = read(fd, block.data(), block.size());
      if (n < 0) return Fail(path);
      if (n == 0) break;
      checksum += static_cast<unsigned char>(block[0]);
    }
    close(fd);
  }

  const std::string screens = board + "/SCREENS";
  const int folder = open(screens.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return Fail(screens);
  static const char* const kStems[] = {"TLY_AREA", "TLY_ULKB", "TLY_DLKB", "TLY_ULTM",
                                       "TLY_DLTM", "TLY_CALL", "TLY_MSGS", "TLY_LAST",
                                       "TLY_FILE", "TLY_SYST", "TLY_SECL"};
  std::vector<std::string> names;
  for (const char* stem : kStems) {
    for (const char* ext : {".ASC", ".ANS", ".AVT"}) names.push_back(std::string(stem) + ext);
  }
  std::vector<int> fds;
  for (int i = 2; i < argc && fds.size() < names.size(); ++i) {
    const std::size_t size = std::strtoul(argv[i], nullptr, 10);
    const std::string temp = "." + names[fds.size()] + ".floor";
    const int fd = openat(folder, temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(temp);
    const std::string bytes(size, static_cast<char>('a' + checksum % 26));
    if (write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
      return Fail(temp);
    }
    fds.push_back(fd);
  }
  for (int fd : fds) sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
  for (int fd : fds) {
    if (fdatasync(fd) != 0) return Fail("fdatasync");
  }
  for (std::size_t i = 0; i < fds.size(); ++i) {
    close(fds[i]);
    const std::string temp = "." + names[i] + ".floor";
    if (renameat(folder, temp.c_str(), folder, names[i].c_str()) != 0) return Fail(temp);
  }
  if (fsync(folder) != 0) return Fail("fsync");
  close(folder);
  return 0;
}
