/* The least a correct, durable run of the generator must do, as a small C program of its own:
 * read each of the board's files once, then write the 33 screens in the durable batch order
 * (every temporary file written, write-back started on all, each one's data synced, all
 * renamed over the old screens, the folder synced once). The contents are filler of the sizes
 * given: only the I/O counts. Written in C so that no language runtime is loaded at its start
 * that the I/O itself does not need.
 *
 * With --user-pass it is the work floor: the durable floor plus the least user pass a correct
 * run makes over USERS.BBS as it reads it: each record's six counters offered to six top-50
 * tables with a threshold test, its last call turned into one key, a count per security level.
 *
 * Usage: durable_floor [--user-pass] BOARD SIZE... (one size per screen, in the order of kStems
 * below) */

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

/* USERS.BBS: the record and the fields the pass reads. */
enum {
  kUserRecord = 158,
  kNameAt = 0,
  kTimeAt = 104,
  kDateAt = 110,
  kPostedAt = 128,
  kLevelAt = 132,
  kCallsAt = 134,
  kUploadsAt = 136,
  kDownloadsAt = 138,
  kUploadKbAt = 140,
  kDownloadKbAt = 142,
  kRoom = 50,
  kNameBytes = 36
};
static const int kCounterAt[6] = {kUploadKbAt,  kDownloadKbAt, kUploadsAt,
                                  kDownloadsAt, kCallsAt,      kPostedAt};

struct Table {
  unsigned value[kRoom];
  unsigned char name[kRoom][kNameBytes];
};

static struct Table tables[6];
static unsigned short level_users[65536];

static unsigned U16(const unsigned char* r, int at) { return r[at] | (unsigned)r[at + 1] << 8; }

/* Enters above the value of the last entry, after its equals. */
static void Offer(struct Table* t, const unsigned char* name, unsigned value) {
  if (value <= t->value[kRoom - 1]) return;
  int at = kRoom - 1;
  while (at > 0 && t->value[at - 1] < value) {
    t->value[at] = t->value[at - 1];
    memcpy(t->name[at], t->name[at - 1], kNameBytes);
    --at;
  }
  t->value[at] = value;
  memcpy(t->name[at], name, kNameBytes);
}

/* "MM-DD-YY" and "HH:MM" as YYMMDDHHMM. */
static unsigned long LastCallKey(const unsigned char* r) {
  const unsigned char* d = r + kDateAt + 1;
  const unsigned char* t = r + kTimeAt + 1;
#define TWO(p, i) ((unsigned long)((p)[i] - '0') * 10 + (unsigned long)((p)[(i) + 1] - '0'))
  return ((TWO(d, 6) * 100 + TWO(d, 0)) * 100 + TWO(d, 3)) * 10000 + TWO(t, 0) * 100 + TWO(t, 3);
#undef TWO
}

static unsigned long TakeUser(const unsigned char* r) {
  for (int i = 0; i < 6; ++i) Offer(&tables[i], r + kNameAt, U16(r, kCounterAt[i]));
  ++level_users[U16(r, kLevelAt)];
  return LastCallKey(r);
}

int main(int argc, char** argv) {
  static unsigned char block[kBlock];
  char path[4096];
  char names[kScreens][16];
  char temps[kScreens][24];
  int fds[kScreens];
  unsigned long checksum = 0;
  int count = 0;
  int user_pass = 0;

  if (argc > 1 && strcmp(argv[1], "--user-pass") == 0) {
    user_pass = 1;
    --argc;
    ++argv;
  }
  if (argc < 3) {
    fprintf(stderr, "usage: durable_floor [--user-pass] BOARD SIZE...\n");
    return 2;
  }
  for (size_t i = 0; i < sizeof kInputs / sizeof kInputs[0]; ++i) {
    const int users = user_pass && strcmp(kInputs[i], "MSGBASE/USERS.BBS") == 0;
    size_t held = 0; /* bytes of a record that the last read cut */
    snprintf(path, sizeof path, "%s/%s", argv[1], kInputs[i]);
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Fail(path);
    for (;;) {
      const ssize_t n = read(fd, block + held, sizeof block - held);
      if (n < 0) return Fail(path);
      if (n == 0) break;
      checksum += block[held];
      if (!users) continue;
      const size_t have = held + (size_t)n;
      size_t at = 0;
      for (; at + kUserRecord <= have; at += kUserRecord) checksum += TakeUser(block + at);
      held = have - at;
      memmove(block, block + at, held);
    }
    close(fd);
  }
  for (int i = 0; i < 6; ++i) checksum += tables[i].value[0] + tables[i].name[kRoom - 1][0];
  checksum += level_users[checksum & 0xFFFF];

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
