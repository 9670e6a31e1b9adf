/*
 * Splits an art file into its picture and the SAUCE behind it, working backwards from the end.
 * SplitSauce finds the record in the last 128 bytes, reads its fields by the offset table, then
 * steps back over a comment block and one 0x1A if they are there. The picture is a view into the
 * caller's bytes, while the texts of the Sauce are copies. Only the end is examined, so
 * PictureStream can pass in just a file's tail.
 */
#include "viewer/sauce.h"

#include <span>

#include "common/little_endian.h"

namespace tly {
namespace {

constexpr std::uint8_t kEndOfFile = 0x1a;
constexpr std::string_view kRecordId = "SAUCE";
constexpr std::string_view kCommentId = "COMNT";

// Where each field sits in the 128-byte record; numbers are little-endian.
struct Field {
  std::size_t offset, size;
};
constexpr Field kId{0, 5};
constexpr Field kVersion{5, 2};
constexpr Field kTitle{7, 35};
constexpr Field kAuthor{42, 20};
constexpr Field kGroup{62, 20};
constexpr Field kDate{82, 8};
constexpr std::size_t kFileSizeAt = 90;
constexpr std::size_t kDataTypeAt = 94;
constexpr std::size_t kFileTypeAt = 95;
constexpr std::size_t kTypeInfoAt = 96;  // four 16-bit numbers
constexpr std::size_t kCommentLinesAt = 104;
constexpr std::size_t kFlagsAt = 105;
constexpr Field kFont{106, 22};  // zero-ended

std::string_view Slice(std::string_view bytes, Field field) {
  return bytes.substr(field.offset, field.size);
}

// A padded text: up to its first zero byte, trailing blanks dropped. Writers pad with
// blanks as the format asks, or with zero bytes.
std::string Text(std::string_view field) {
  // Without a zero byte find gives npos, and substr keeps the whole field.
  field = field.substr(0, field.find('\0'));
  const std::size_t end = field.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? std::string_view() : field.substr(0, end + 1));
}

std::uint32_t GetU32(std::span<const std::uint8_t> b, std::size_t offset) {
  return static_cast<std::uint32_t>(GetS32(b, offset));
}

}  // namespace

SauceSplit SplitSauce(std::string_view file) {
  // Also keeps the subtraction below from wrapping round.
  if (file.size() < kSauceRecordSize) return {file, std::nullopt};
  std::size_t start = file.size() - kSauceRecordSize;
  const std::string_view record = file.substr(start);
  if (Slice(record, kId) != kRecordId) return {file, std::nullopt};
  // Unsigned bytes, as a count of 200 comment lines could be negative in a plain char.
  const std::span<const std::uint8_t> b(reinterpret_cast<const std::uint8_t*>(record.data()),
                                        record.size());
  Sauce sauce;
  sauce.version = Text(Slice(record, kVersion));
  sauce.title = Text(Slice(record, kTitle));
  sauce.author = Text(Slice(record, kAuthor));
  sauce.group = Text(Slice(record, kGroup));
  sauce.date = Text(Slice(record, kDate));
  sauce.file_size = GetU32(b, kFileSizeAt);
  sauce.data_type = b[kDataTypeAt];
  sauce.file_type = b[kFileTypeAt];
  for (std::size_t i = 0; i < sauce.type_info.size(); ++i) {
    sauce.type_info[i] = GetU16(b, kTypeInfoAt + 2 * i);
  }
  sauce.flags = b[kFlagsAt];
  sauce.font = Text(Slice(record, kFont));

  const std::size_t lines = b[kCommentLinesAt];
  const std::size_t block = kCommentId.size() + lines * kSauceCommentLineSize;
  // The block is looked for only where the count puts it: 2 lines make 5 + 2 x 64 = 133 bytes
  // before the record. If it is not there, the record still counts. The size check comes first
  // because start - block would wrap.
  if (lines > 0 && start >= block && file.substr(start - block, kCommentId.size()) == kCommentId) {
    start -= block;
    const std::string_view text = file.substr(start + kCommentId.size(), block - kCommentId.size());
    for (std::size_t i = 0; i < lines; ++i) {
      sauce.comments.push_back(Text(text.substr(i * kSauceCommentLineSize, kSauceCommentLineSize)));
    }
  }
  if (start > 0 && static_cast<std::uint8_t>(file[start - 1]) == kEndOfFile) --start;
  return {file.substr(0, start), std::move(sauce)};
}

}  // namespace tly
