#pragma once
// Reads a file of fixed-size records one record at a time, as the passes walk the board's
// files, but fetches them from the file a block at a time: a walk over a large user base
// costs a few large reads instead of one small read per record. Memory stays one block,
// whatever the size of the file.

#include <cstdint>
#include <memory>
#include <span>

#include "os/file_system.h"

namespace tly {

struct RecordRead {
  int error = 0;                         // 0, or the DOS error number of a failed read
  std::span<const std::uint8_t> record;  // the whole record; empty when none was there
};

class RecordReader {
 public:
  // The block is `block_bytes`, or the file's size when that is smaller, rounded down to
  // whole records (at least one). The default is large enough that the host reads it
  // straight into the block.
  RecordReader(InputFile& file, std::size_t record_size, std::size_t block_bytes = 256 * 1024);

  // Record n (counted from 0). A trailing partial record, or none, gives an empty record.
  // A failed read is reported for the record it hits: when a block read fails, the record is
  // read again on its own, so records before a fault are still delivered. The span stays
  // valid until the next call.
  RecordRead Read(std::uint64_t n) {
    // Most reads fall in the block: kept inline, since the walks call this once a record.
    if (n - first_ < records_) {
      const std::size_t at = static_cast<std::size_t>(n - first_) * record_size_;
      return RecordRead{0, std::span<const std::uint8_t>(block_.get() + at, record_size_)};
    }
    return Fetch(n);
  }

 private:
  // Reads the block that starts at record n.
  RecordRead Fetch(std::uint64_t n);

  InputFile& file_;
  std::size_t record_size_;
  std::size_t block_size_;
  std::unique_ptr<std::uint8_t[]> block_;  // not cleared first: only bytes read are looked at
  std::uint64_t first_ = 0;                // record number at the start of the block
  std::uint64_t records_ = 0;              // whole records held in the block
};

}  // namespace tly
