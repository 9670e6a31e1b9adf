#pragma once
// Bytes to standard output as they are, for output that is not lines of code page 437 (a web
// page in UTF-8 piped to a file or a server).

#include <string_view>

namespace tly {

// Writes all the bytes and flushes them: 0, or the DOS error number of the failure.
int WriteStandardOutput(std::string_view bytes);

}  // namespace tly
