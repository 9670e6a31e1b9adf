#pragma once
// The SAUCE record that most art files carry at their end: 0x1A, an optional comment block
// ("COMNT" and lines of 64 bytes), then 128 bytes starting "SAUCE". It names the picture's
// title, author and group for a page's heading; none of it is part of the picture.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tly {

inline constexpr std::size_t kSauceRecordSize = 128;
inline constexpr std::size_t kSauceCommentLineSize = 64;

struct Sauce {
  // Texts in code page 437 as the file has them, without the blanks or zero bytes that pad
  // their fields.
  std::string version;
  std::string title;
  std::string author;
  std::string group;
  std::string date;  // CCYYMMDD as written, not checked
  std::uint32_t file_size = 0;
  std::uint8_t data_type = 0;
  std::uint8_t file_type = 0;
  std::array<std::uint16_t, 4> type_info{};
  std::uint8_t flags = 0;
  std::string font;
  // The comment block's lines, trimmed as the texts are; empty when the record promises lines
  // the file does not hold.
  std::vector<std::string> comments;

  // The blink bit gives a bright background instead.
  bool IceColours() const { return (flags & 0x01) != 0; }
};

struct SauceSplit {
  // The file's bytes before its SAUCE: the comment block, the record and the 0x1A just before
  // them left out. The whole file when it has no SAUCE.
  std::string_view picture;
  std::optional<Sauce> sauce;
};

// The SAUCE record at the end of the file, if it ends with one.
SauceSplit SplitSauce(std::string_view file);

}  // namespace tly
