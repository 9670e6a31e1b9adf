/*
 * Sends bytes unchanged to descriptor 1, with no buffer between, until all are taken or a write
 * fails.
 */
#include "os/standard_output.h"

#include <errno.h>
#include <unistd.h>

#include "os/dos_errors.h"

namespace tly {

int WriteStandardOutput(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return DosErrorFromErrno(errno, true);
    }
    // A pipe may take only a part: with 4 of 10 bytes written, the last 6 go round again.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

}  // namespace tly
