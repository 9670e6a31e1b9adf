#include "common/record_reader.h"

#include <gtest/gtest.h>

#include <vector>

#include "testing/memory_file_system.h"

namespace tly {
namespace {

// A file of `records` records of 4 bytes, each filled with its record number, plus `tail`
// bytes of a partial record.
std::vector<std::uint8_t> Records(int records, int tail = 0) {
  std::vector<std::uint8_t> bytes;
  for (int n = 0; n < records; ++n) bytes.insert(bytes.end(), 4, static_cast<std::uint8_t>(n));
  bytes.insert(bytes.end(), static_cast<std::size_t>(tail), 0xEE);
  return bytes;
}

struct Opened {
  explicit Opened(std::vector<std::uint8_t> bytes, std::uint64_t fault_offset = 0, int error = 0) {
    files.AddFile("/F", std::move(bytes));
    if (error != 0) files.FailReadsFrom("/F", fault_offset, error);
    file = files.OpenRead("/F", Share::kDenyNone).file;
  }
  MemoryFileSystem files;
  std::unique_ptr<InputFile> file;
};

TEST(RecordReader, DeliversEveryWholeRecordAcrossBlocks) {
  for (std::size_t block : {4u, 12u, 13u, 4096u}) {
    SCOPED_TRACE("block of " + std::to_string(block) + " bytes");
    Opened f(Records(10, 3));
    RecordReader reader(*f.file, 4, block);
    for (int n = 0; n < 10; ++n) {
      const RecordRead r = reader.Read(static_cast<std::uint64_t>(n));
      ASSERT_EQ(r.error, 0);
      EXPECT_EQ(std::vector<std::uint8_t>(r.record.begin(), r.record.end()),
                std::vector<std::uint8_t>(4, static_cast<std::uint8_t>(n)));
    }
    // The partial record and what lies past the end are no records.
    EXPECT_TRUE(reader.Read(10).record.empty());
    EXPECT_EQ(reader.Read(10).error, 0);
    EXPECT_TRUE(reader.Read(11).record.empty());
    // Going back reads again.
    EXPECT_EQ(reader.Read(2).record[0], 2);
  }
}

TEST(RecordReader, AFaultIsReportedAtTheRecordItHits) {
  Opened f(Records(10), 4 * 6 + 1, 100);  // inside record 6
  RecordReader reader(*f.file, 4, 4096);
  for (int n = 0; n < 6; ++n) {
    const RecordRead r = reader.Read(static_cast<std::uint64_t>(n));
    EXPECT_EQ(r.error, 0);
    EXPECT_EQ(r.record.size(), 4u);
  }
  EXPECT_EQ(reader.Read(6).error, 100);
  EXPECT_TRUE(reader.Read(6).record.empty());
}

}  // namespace
}  // namespace tly
