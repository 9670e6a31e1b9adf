#include "os/standard_descriptors.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace tly {

void OpenClosedStandardDescriptors() {
  // One poll asks after all three at once: a closed one comes back as POLLNVAL. Should the
  // poll itself fail, each is asked on its own.
  pollfd standard[3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  const bool polled = poll(standard, 3, 0) >= 0;
  for (int fd = 0; fd <= 2; ++fd) {
    const bool closed = polled ? (standard[fd].revents & POLLNVAL) != 0 : fcntl(fd, F_GETFD) == -1;
    if (!closed) continue;
    // The lowest free number is the one that is closed.
    int opened = open("/dev/null", O_RDWR | O_NOCTTY);
    if (opened < 0) opened = open("/", O_RDONLY | O_DIRECTORY);
    if (opened >= 0 && opened != fd) close(opened);  // not ours to fill: leave it
  }
}

}  // namespace tly
