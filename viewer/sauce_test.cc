// The SAUCE record and comment block at the end of an art file.

#include "viewer/sauce.h"

#include <gtest/gtest.h>

#include <string>

namespace tly {
namespace {

// A 128-byte record laid out field by field: the text fields padded with blanks, as the format
// asks.
struct RecordBytes {
  // Zero bytes make the fields not set read as empty, and the comment count 0.
  std::string bytes = std::string(kSauceRecordSize, '\0');

  RecordBytes() { Put(0, "SAUCE00"); }
  RecordBytes& Put(std::size_t offset, std::string_view text) {
    // Replaces as many bytes as the text has, so the record stays at 128 bytes as long as the text
    // ends within it.
    bytes.replace(offset, text.size(), text);
    return *this;
  }
  RecordBytes& Padded(std::size_t offset, std::size_t size, std::string_view text) {
    std::string field(text);
    // resize also cuts a text longer than its field.
    field.resize(size, ' ');
    return Put(offset, field);
  }
  RecordBytes& Byte(std::size_t offset, int value) {
    bytes[offset] = static_cast<char>(value);
    return *this;
  }
};

// Gives 5 bytes and 64 more for each line. The count is not in the block: byte 104 of the record
// has to agree, or SplitSauce looks for COMNT in the wrong place.
std::string CommentBlock(std::initializer_list<std::string_view> lines) {
  std::string block = "COMNT";
  for (std::string_view line : lines) {
    std::string padded(line);
    padded.resize(kSauceCommentLineSize, ' ');
    block += padded;
  }
  return block;
}

TEST(SauceTest, ReadsEveryFieldAtItsOffset) {
  RecordBytes record;
  record.Padded(7, 35, "Welcome screen")
      .Padded(42, 20, "Sysop")
      .Padded(62, 20, "The Board")
      .Put(82, "19960101")
      .Byte(90, 0x34)
      .Byte(91, 0x12)
      .Byte(92, 0x01)
      .Byte(93, 0x00)  // 0x11234
      .Byte(94, 1)
      .Byte(95, 1)
      .Byte(96, 80)
      .Byte(97, 0)
      .Byte(98, 0x10)
      .Byte(99, 0x01)  // 80 columns, 272 rows
      .Byte(104, 2)
      .Byte(105, 0x01)
      .Put(106, "IBM VGA");
  // The block's 133 bytes match the 2 at byte 104. The 0x1A stands before the block, so it goes
  // only if the block is found first.
  const std::string file = std::string("picture\r\n") + '\x1a' +
                           CommentBlock({"drawn for the board", "in 1996"}) + record.bytes;

  const SauceSplit split = SplitSauce(file);
  EXPECT_EQ(split.picture, "picture\r\n");
  // Stops the test here, as the dereference below needs a value.
  ASSERT_TRUE(split.sauce.has_value());
  const Sauce& s = *split.sauce;
  EXPECT_EQ(s.version, "00");
  EXPECT_EQ(s.title, "Welcome screen");
  EXPECT_EQ(s.author, "Sysop");
  EXPECT_EQ(s.group, "The Board");
  EXPECT_EQ(s.date, "19960101");
  EXPECT_EQ(s.file_size, 0x11234u);
  EXPECT_EQ(s.data_type, 1);
  EXPECT_EQ(s.file_type, 1);
  EXPECT_EQ(s.type_info[0], 80);
  // 0x10 + 0x01 x 256, the low byte first.
  EXPECT_EQ(s.type_info[1], 272);
  EXPECT_EQ(s.type_info[2], 0);
  EXPECT_TRUE(s.IceColours());
  EXPECT_EQ(s.font, "IBM VGA");
  // The outer parentheses keep the comma in the braces from splitting the macro's arguments.
  EXPECT_EQ(s.comments, (std::vector<std::string>{"drawn for the board", "in 1996"}));
}

// The 200 promised lines would need 5 + 200 x 64 = 12805 bytes where only 70 precede the record,
// so the block stays in the picture, and so does the 0x1A in front of it. In the last case the
// block's 69 bytes are all that precedes the record: start reaches 0, and no byte before it is
// read.
TEST(SauceTest, WhereTheRecordStartsAndWhatItHolds) {
  // 35 characters leave no room for a blank or zero byte, so only the field's size keeps the
  // author out of the title.
  const std::string full_title(35, 'T');
  const struct {
    const char* what;
    std::string file;
    std::string picture;
    bool has_sauce;
    std::string title;
    std::size_t comments;
  } cases[] = {
      {"no record", "just text\x1a", "just text\x1a", false, "", 0},
      {"shorter than a record", "SAUCE00", "SAUCE00", false, "", 0},
      {"a record's size without its id", std::string(128, 'x'), std::string(128, 'x'), false, "",
       0},
      {"the file is the record alone", RecordBytes().Padded(7, 35, "Alone").bytes, "", true,
       "Alone", 0},
      {"no 0x1A before the record", "art" + RecordBytes().bytes, "art", true, "", 0},
      {"only the one 0x1A before it goes", "art\x1a\x1a" + RecordBytes().bytes, "art\x1a", true, "",
       0},
      {"fields padded with zero bytes", "a\x1a" + RecordBytes().Put(7, "Zeros").bytes, "a", true,
       "Zeros", 0},
      {"a title that fills its field ends at the field",
       "a\x1a" + RecordBytes().Put(7, full_title).Put(42, "Author").bytes, "a", true, full_title,
       0},
      {"comment lines promised but no block", "art\x1a" + RecordBytes().Byte(104, 3).bytes, "art",
       true, "", 0},
      {"more comment lines promised than the file holds",
       "\x1a" + CommentBlock({"one"}) + RecordBytes().Byte(104, 200).bytes,
       "\x1a" + CommentBlock({"one"}), true, "", 0},
      {"a comment block at the very start",
       CommentBlock({"only"}) + RecordBytes().Byte(104, 1).bytes, "", true, "", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const SauceSplit split = SplitSauce(c.file);
    EXPECT_EQ(split.picture, c.picture);
    // A mismatch ends the whole test, later cases included, so the lines below have a SAUCE to
    // read.
    ASSERT_EQ(split.sauce.has_value(), c.has_sauce);
    if (!c.has_sauce) continue;
    EXPECT_EQ(split.sauce->title, c.title);
    EXPECT_EQ(split.sauce->comments.size(), c.comments);
  }
}

}  // namespace
}  // namespace tly
