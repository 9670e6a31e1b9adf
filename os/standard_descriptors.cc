#include "os/standard_descriptors.h"

#include <fcntl.h>
#include <unistd.h>

namespace tly {

void OpenClosedStandardDescriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1) continue;
    // The lowest free number is the one that is closed.
    int opened = open("/dev/null", O_RDWR | O_NOCTTY);
    if (opened < 0) opened = open("/", O_RDONLY | O_DIRECTORY);
    if (opened >= 0 && opened != fd) close(opened);  // not ours to fill: leave it
  }
}

}  // namespace tly
