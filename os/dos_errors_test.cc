/*
 * Runs DosErrorFromErrno over a table of errno values, once as a read and once as a write, and
 * compares the DOS numbers.
 */
#include "os/dos_errors.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace tly {
namespace {

TEST(DosErrorFromErrno, MapsHostErrorsToDosNumbers) {
  struct Case {
    int host_errno;
    int reading, writing;  // the DOS number when reading, when writing
  };
  // EINVAL, EFBIG, EISDIR and 0 take the fallback, so 0 does not come back as success. ENOSPC
  // gives 101 even for a read.
  const Case cases[] = {
      {ENOENT, 2, 2},     {ENOTDIR, 3, 3},   {ENAMETOOLONG, 3, 3}, {EMFILE, 4, 4},
      {EACCES, 5, 5},     {EPERM, 5, 5},     {ENXIO, 5, 5},        {EIO, 100, 101},
      {ENOSPC, 101, 101}, {EROFS, 150, 150}, {EINVAL, 100, 101},   {EFBIG, 100, 101},
      {EISDIR, 100, 101}, {0, 100, 101},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DosErrorFromErrno(c.host_errno, false), c.reading) << "errno " << c.host_errno;
    EXPECT_EQ(DosErrorFromErrno(c.host_errno, true), c.writing) << "errno " << c.host_errno;
  }
}

}  // namespace
}  // namespace tly
