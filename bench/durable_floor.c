/* The least a correct, durable run of the generator must do, as a small C program of its own:
 * read each of the board's files once, then write the 33 screens in the durable batch order
 * (every temporary file written, write-back started on all, each one's data synced, all
 * renamed over the old screens, the folder synced once). The contents are filler of the sizes
 * given: only the I/O counts. Written in C so that no language runtime is loaded at its start
 * that the I/O itself does not need.
 *
 * Usage: durable_floor BOARD SIZE... (one size per screen, in the order of kStems below) */

#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

enum { kScreens = 33, kBlock = 256 * 1024 };

static const char* const kInputs[] = {"TLY.CFG",        "RA/CONFIG.RA",        "RA/MESSAGES.RA",
                                      "RA/SYSINFO.BBS", "MSGBASE/MSGINFO.BBS", "MSGBASE/USERS.BBS"};
static const char* const kStems[] = {"TLY_AREA", "TLY_ULKB", "TLY_DLKB", "TLY_ULTM",
                                     "TLY_DLTM", "TLY_CALL", "TLY_MSGS", "TLY_LAST",
                                     "TLY_FILE", "TLY_SYST", "TLY_SECL"};
static const char* const kExtensions[] = {".ASC", ".ANS", ".AVT"};

static int Fail(const char* what) {
  perror(what);
  return 1;
}

int main(int argc, char** argv) {
  static unsigned char block[kBlock];
  char path[4096];
  char names[kScreens][16];
  char temps[kScreens][24];
  int fds[kScreens];
  unsigned long checksum = 0;
  int count = 0;

  if (argc < 3) {
    fprintf(stderr, "usage: durable_floor BOARD SIZE...\n");
    return 2;
  }
  for (size_t i = 0; i < sizeof kInputs / sizeof kInputs[0]; ++i) {
    snprintf(path, sizeof path, "%s/%s", argv[1], kInputs[i]);
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Fail(path);
    for (;;) {
      const ssize_t n = read(fd, block, sizeof block);
      if (n < 0) return Fail(path);
      if (n == 0) break;
      checksum += block[0];
    }
    close(fd);
  }

  snprintf(path, sizeof path, "%s/SCREENS", argv[1]);
  const int folder = open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return Fail(path);
  for (int s = 0; s < 11; ++s) {
    for (int e = 0; e < 3; ++e, ++count) {
      snprintf(names[count], sizeof names[count], "%s%s", kStems[s], kExtensions[e]);
      snprintf(temps[count], sizeof temps[count], ".%s%s.floor", kStems[s], kExtensions[e]);
    }
  }
  count = argc - 2 < kScreens ? argc - 2 : kScreens;
  for (int i = 0; i < count; ++i) {
    const size_t size = strtoul(argv[i + 2], NULL, 10);
    fds[i] = openat(folder, temps[i], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fds[i] < 0) return Fail(temps[i]);
    unsigned char* bytes = malloc(size + 1);
    if (bytes == NULL) return Fail("malloc");
    memset(bytes, 'a' + (int)(checksum % 26), size);
    if (write(fds[i], bytes, size) != (ssize_t)size) return Fail(temps[i]);
    free(bytes);
  }
  for (int i = 0; i < count; ++i) sync_file_range(fds[i], 0, 0, SYNC_FILE_RANGE_WRITE);
  for (int i = 0; i < count; ++i) {
    if (fdatasync(fds[i]) != 0) return Fail("fdatasync");
  }
  for (int i = 0; i < count; ++i) {
    close(fds[i]);
    if (renameat(folder, temps[i], folder, names[i]) != 0) return Fail(temps[i]);
  }
  if (fsync(folder) != 0) return Fail("fsync");
  close(folder);
  return 0;
}
