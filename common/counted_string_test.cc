#include "common/counted_string.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace tly {
namespace {

struct DecodeCase {
  std::vector<std::uint8_t> field;  // a stored field of a counted string (5): 6 bytes
  std::string text;
};

TEST(CountedString, DecodesTheLengthByteWithinTheField) {
  const DecodeCase cases[] = {
      {{0, 'a', 'b', 'c', 'd', 'e'}, ""},
      {{3, 'a', 'b', 'c', 'x', 'y'}, "abc"},  // bytes behind the text have no meaning
      {{5, 'a', 'b', 'c', 'd', 'e'}, "abcde"},
      {{6, 'a', 'b', 'c', 'd', 'e'}, "abcde"},    // a length above the capacity reads 5
      {{255, 'a', 'b', 'c', 'd', 'e'}, "abcde"},  // and never past the field
  };
  for (const DecodeCase& c : cases) {
    const auto s = CountedString<5>::Decode(c.field);
    EXPECT_EQ(s.Str(), c.text) << "length byte " << int{c.field[0]};
    EXPECT_EQ(s.length, c.text.size());
  }
}

TEST(CountedString, DecodingAFieldCutShortReadsOnlyWhatIsThere) {
  const std::vector<std::uint8_t> field = {5, 'a', 'b'};
  EXPECT_EQ(CountedString<5>::Decode(field).Str(), "ab");
  EXPECT_TRUE(CountedString<5>::Decode(std::span<const std::uint8_t>()).Empty());
}

TEST(CountedString, AssignCutsAtTheCapacity) {
  EXPECT_EQ(CountedString<5>("abcdefgh").Str(), "abcde");
  EXPECT_EQ(CountedString<5>("ab").Str(), "ab");
  // An empty view without a pointer, as a default one is.
  EXPECT_TRUE(CountedString<5>(std::string_view()).Empty());
  EXPECT_TRUE(CountedString<5>("").Empty());
}

TEST(CountedString, EncodesTheLengthByteAndTextIntoItsFieldOnly) {
  std::array<std::uint8_t, 8> bytes;
  bytes.fill(0xEE);
  CountedString<5>("abc").Encode(std::span<std::uint8_t>(bytes).subspan(1, 6));
  EXPECT_EQ(bytes, (std::array<std::uint8_t, 8>{0xEE, 3, 'a', 'b', 'c', 0, 0, 0xEE}));
}

TEST(CountedString, ComparesWholeTextsExactly) {
  const auto abc1 = CountedString<5>::Decode(std::vector<std::uint8_t>{3, 'a', 'b', 'c', 'x', 'y'});
  const auto abc2 = CountedString<5>::Decode(std::vector<std::uint8_t>{3, 'a', 'b', 'c', 'q', 'r'});
  EXPECT_EQ(abc1, abc2);  // the bytes behind the text do not count
  EXPECT_NE(CountedString<5>("abc"), CountedString<5>("ABC"));
  EXPECT_NE(CountedString<5>("abc"), CountedString<5>("abcd"));
  EXPECT_NE(CountedString<5>("abc"), CountedString<5>("ab"));
}

}  // namespace
}  // namespace tly
