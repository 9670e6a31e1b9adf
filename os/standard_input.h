#pragma once

#include "os/input_stream.h"

namespace tly {

// The process's standard input.
class StandardInput : public InputStream {
 public:
  ReadResult Read(std::span<std::uint8_t> buffer) override;
  bool IsTerminal() const override;
};

}  // namespace tly
