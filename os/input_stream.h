#pragma once
// A stream of bytes that is read once, from its start to its end: standard input, for a file
// piped in (`cat x.ans | tlyview --html`).

#include <cstdint>
#include <span>

#include "os/file_system.h"

namespace tly {

class InputStream {
 public:
  virtual ~InputStream() = default;
  // Reads up to buffer.size() bytes; 0 bytes at the end of the stream.
  virtual ReadResult Read(std::span<std::uint8_t> buffer) = 0;
  // Whether someone types it at a terminal (rather than a pipe or a file giving it).
  virtual bool IsTerminal() const = 0;
};

}  // namespace tly
