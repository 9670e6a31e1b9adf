#pragma once
// An input stream of given bytes, for tests: handed out in pieces of a given size, so that a
// reader is seen to join them.

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "os/input_stream.h"

namespace tly {

class MemoryInput : public InputStream {
 public:
  explicit MemoryInput(std::string bytes = {}, bool terminal = false, std::size_t piece = 4096)
      : bytes_(std::move(bytes)), terminal_(terminal), piece_(piece) {}
  ReadResult Read(std::span<std::uint8_t> buffer) override {
    const std::size_t n = std::min({buffer.size(), piece_, bytes_.size() - at_});
    std::memcpy(buffer.data(), bytes_.data() + at_, n);
    at_ += n;
    return ReadResult{0, n};
  }
  bool IsTerminal() const override { return terminal_; }

 private:
  std::string bytes_;
  bool terminal_;
  std::size_t piece_;
  std::size_t at_ = 0;
};

}  // namespace tly
