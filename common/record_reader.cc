#include "common/record_reader.h"

#include <algorithm>

namespace tly {

RecordReader::RecordReader(InputFile& file, std::size_t record_size, std::size_t block_bytes)
    : file_(file),
      record_size_(record_size),
      block_(std::max<std::size_t>(1, block_bytes / record_size) * record_size) {}

RecordRead RecordReader::Read(std::uint64_t n) {
  if (n < first_ || n >= first_ + records_) {
    first_ = n;
    records_ = 0;
    const std::uint64_t offset = n * record_size_;
    ReadResult r = file_.ReadAt(offset, block_);
    if (r.error != 0 && block_.size() > record_size_) {
      // The fault may lie beyond this record: try the record alone.
      r = file_.ReadAt(offset, std::span<std::uint8_t>(block_.data(), record_size_));
    }
    if (r.error != 0) return RecordRead{r.error, {}};
    records_ = r.bytes / record_size_;
    if (records_ == 0) return RecordRead{};
  }
  const std::size_t at = static_cast<std::size_t>(n - first_) * record_size_;
  return RecordRead{0, std::span<const std::uint8_t>(block_.data() + at, record_size_)};
}

}  // namespace tly
