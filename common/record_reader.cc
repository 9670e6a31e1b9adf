#include "common/record_reader.h"

#include <algorithm>

namespace tly {

RecordReader::RecordReader(InputFile& file, std::size_t record_size, std::size_t block_bytes)
    : file_(file),
      record_size_(record_size),
      // No larger than the file: a small file gets a small block.
      block_size_(std::max<std::size_t>(
                      1, std::min<std::uint64_t>(block_bytes, file.Size()) / record_size) *
                  record_size),
      block_(std::make_unique_for_overwrite<std::uint8_t[]>(block_size_)) {}

RecordRead RecordReader::Fetch(std::uint64_t n) {
  first_ = n;
  records_ = 0;
  const std::uint64_t offset = n * record_size_;
  ReadResult r = file_.ReadAt(offset, std::span<std::uint8_t>(block_.get(), block_size_));
  if (r.error != 0 && block_size_ > record_size_) {
    // The fault may lie beyond this record: try the record alone.
    r = file_.ReadAt(offset, std::span<std::uint8_t>(block_.get(), record_size_));
  }
  if (r.error != 0) return RecordRead{r.error, {}};
  records_ = r.bytes / record_size_;
  if (records_ == 0) return RecordRead{};
  return RecordRead{0, std::span<const std::uint8_t>(block_.get(), record_size_)};
}

}  // namespace tly
