/*
 * Reads the process's standard input straight from its descriptor, with no buffer of its own; at
 * the end of input a read gives 0 bytes and no error.
 */
#include "os/standard_input.h"

#include <errno.h>
#include <unistd.h>

#include "os/dos_errors.h"

namespace tly {

ReadResult StandardInput::Read(std::span<std::uint8_t> buffer) {
  for (;;) {
    const ssize_t got = ::read(STDIN_FILENO, buffer.data(), buffer.size());
    if (got >= 0) return ReadResult{0, static_cast<std::size_t>(got)};
    // A signal that breaks off the wait is no failure: the read starts again.
    if (errno != EINTR) return ReadResult{DosErrorFromErrno(errno, false), 0};
  }
}

bool StandardInput::IsTerminal() const { return ::isatty(STDIN_FILENO) == 1; }

}  // namespace tly
