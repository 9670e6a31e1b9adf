#include "os/dos_errors.h"

#include <cerrno>

namespace tly {

int DosErrorFromErrno(int host_errno, bool writing) {
  switch (host_errno) {
    case ENOENT:
      return 2;  // file not found
    case ENOTDIR:
    case ENAMETOOLONG:
      return 3;  // path not found
    case EMFILE:
      return 4;  // too many open files
    case EACCES:
    case EPERM:
    case ENXIO:  // a socket or a device without its driver in a file's place
      return 5;  // access denied
    case EIO:
      return writing ? 101 : 100;  // disk write error, disk read error
    case ENOSPC:
      return 101;  // disk write error
    case EROFS:
      return 150;  // disk is write protected
    default:
      return writing ? 101 : 100;
  }
}

}  // namespace tly
