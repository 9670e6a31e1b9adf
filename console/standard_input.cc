/*
 * Reads standard input with plain read calls, retrying when a signal interrupts one and turning
 * other failures into a DOS error with no bytes.
 */
#include "console/standard_input.h"

#include <errno.h>
#include <unistd.h>

namespace tly {

ReadResult ReadStandardInput(std::span<std::uint8_t> buffer) {
  for (;;) {
    const ssize_t got = ::read(STDIN_FILENO, buffer.data(), buffer.size());
    if (got >= 0) return ReadResult{0, static_cast<std::size_t>(got)};
    if (errno != EINTR) return ReadResult{DosErrorFromErrno(errno, false), 0};
  }
}

bool StandardInputIsTerminal() { return ::isatty(STDIN_FILENO) == 1; }

}  // namespace tly
