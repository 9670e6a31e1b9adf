/*
 * Pins the byte layout of the configuration record and the way short, long and damaged input is
 * read. The expected offsets are written as plain numbers rather than taken from config_offset, so
 * a changed constant fails here instead of moving the test along with the code. One test encodes a
 * record and inspects the bytes, another builds bytes by hand and inspects the record, so an error
 * made alike in both directions cannot hide behind a round trip.
 */
#include "common/config_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/record_test_bytes.h"
#include "common/statistic_screens.h"

namespace tly {
namespace {

using namespace record_test;

// Reads the stored length byte as it is, with no limit to a capacity, so a wrong length shows up
// as a wrong text.
std::string TextAt(const std::array<std::uint8_t, kConfigRecordSize>& b, std::size_t offset) {
  return std::string(reinterpret_cast<const char*>(b.data() + offset + 1), b[offset]);
}

// Puts the two bytes together by hand, low byte first, so that the check does not rest on the
// GetU16 and PutU16 under test.
std::uint16_t U16At(const std::array<std::uint8_t, kConfigRecordSize>& b, std::size_t offset) {
  return static_cast<std::uint16_t>(b[offset] | b[offset + 1] << 8);
}

// Each screen's selection byte, Top X byte (-1: none) and header, as the file places them.
struct ScreenPlace {
  ScreenId id;
  int selected, top_count, header;
  std::string_view title;
};
// Rows follow the selection bytes, and each header lies at 506 + 28 * (selected - 487): for kSyst
// that is 506 + 280 = 786. The Top X bytes have their own numbering, as three screens have none:
// kArea is ninth by selection but has the eighth count, at 505.
const ScreenPlace kPlaces[] = {
    {ScreenId::kUlkb, 487, 498, 506, "Best Uploaders (KB)"},
    {ScreenId::kDlkb, 488, 499, 534, "Best Downloaders (KB)"},
    {ScreenId::kUltm, 489, 500, 562, "Best Uploaders (Times)"},
    {ScreenId::kDltm, 490, 501, 590, "Best Downloaders (Times)"},
    {ScreenId::kCall, 491, 502, 618, "Best Callers (Times)"},
    {ScreenId::kLast, 492, 503, 646, "Last Callers (Date/Time)"},
    {ScreenId::kMsgs, 493, 504, 674, "Best Message Writers"},
    {ScreenId::kSecl, 494, -1, 702, "The Security Report"},
    {ScreenId::kArea, 495, 505, 730, "Most Active Message Areas"},
    {ScreenId::kFile, 496, -1, 758, "The File Report"},
    {ScreenId::kSyst, 497, -1, 786, "The System Report"},
};

// A record whose every field holds a value of its own.
ConfigRecord DistinctRecord() {
  // Distinct values make two swapped fields or rows visible. MakeAvt is 2 to show that the byte is
  // kept as it is and not reduced to 0 or 1.
  ConfigRecord r;
  r.BbsName = CountedString<30>("The Test Board");
  r.SystemDir = CountedString<30>("C:\\RA\\");
  r.MsgBaseDir = CountedString<30>("C:\\RA\\MSGBASE\\");
  r.ScreenDir = CountedString<30>("/srv/bbs/screens/");
  for (int i = 0; i < 10; ++i) r.UnwantedUsers[i] = CountedString<35>("User " + std::to_string(i));
  r.MakeAsc = 1;
  r.MakeAns = 0;
  r.MakeAvt = 2;
  for (int i = 0; i < 11; ++i) r.Selected[i] = static_cast<std::uint8_t>(i % 2);
  for (int i = 0; i < 8; ++i) r.TopCount[i] = static_cast<std::uint8_t>(11 + i);
  for (int i = 0; i < 11; ++i) r.Header[i] = CountedString<27>("Header " + std::to_string(i));
  for (int i = 0; i < 15; ++i) {
    r.SecLevel[i] = static_cast<std::uint16_t>(1000 * i + 7);
    r.SecDescription[i] = CountedString<25>("Level " + std::to_string(i));
    r.SecTime[i] = static_cast<std::uint8_t>(30 + i);
    // Both bytes differ from each other and from row to row, so swapped bytes or a wrong stride
    // cannot pass.
    r.SecDlKb[i] = static_cast<std::uint16_t>(0x0102 + 0x0101 * i);
  }
  return r;
}

TEST(ConfigRecord, EncodesEveryFieldAtItsOffset) {
  const ConfigRecord r = DistinctRecord();
  const auto b = EncodeConfigRecord(r);
  EXPECT_EQ(TextAt(b, 0), "The Test Board");
  EXPECT_EQ(TextAt(b, 31), "C:\\RA\\");
  EXPECT_EQ(TextAt(b, 62), "C:\\RA\\MSGBASE\\");
  EXPECT_EQ(TextAt(b, 93), "/srv/bbs/screens/");
  for (int i = 0; i < 10; ++i) EXPECT_EQ(TextAt(b, 124 + 36 * i), "User " + std::to_string(i));
  EXPECT_EQ(b[484], 1);
  EXPECT_EQ(b[485], 0);
  EXPECT_EQ(b[486], 2);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(b[487 + i], i % 2);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(b[498 + i], 11 + i);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(TextAt(b, 506 + 28 * i), "Header " + std::to_string(i));
  for (int i = 0; i < 15; ++i) {
    SCOPED_TRACE("security row " + std::to_string(i + 1));
    EXPECT_EQ(U16At(b, 814 + 2 * i), 1000 * i + 7);
    EXPECT_EQ(TextAt(b, 844 + 26 * i), "Level " + std::to_string(i));
    EXPECT_EQ(b[1234 + i], 30 + i);
    EXPECT_EQ(U16At(b, 1249 + 2 * i), 0x0102 + 0x0101 * i);
  }
  // The download limit of row 1: low byte first at the odd offset 1249.
  EXPECT_EQ(b[1249], 0x02);
  EXPECT_EQ(b[1250], 0x01);
  // Row 15 holds 0x0102 + 14 * 0x0101 = 0x0F10, stored low byte first at 1249 + 28 = 1277.
  EXPECT_EQ(b[1277], 0x10);  // row 15 ends the record
  EXPECT_EQ(b[1278], 0x0F);
  EXPECT_EQ(DecodeConfigRecord(b), r);
}

TEST(ConfigRecord, DecodesEveryFieldFromItsOffset) {
  Bytes b(kConfigRecordSize, 0);
  PutText(b, 0, "Night Owl");
  PutText(b, 31, "D:\\RA\\");
  PutText(b, 62, "D:\\MSG\\");
  PutText(b, 93, "D:\\TXT\\");
  PutText(b, 124 + 36 * 9, "Sysop");
  b[484] = 0;
  b[485] = 1;
  b[486] = 255;
  // The last of the eleven headers, which ends right before the security levels: 814 - 28 = 786,
  // the place of kSyst.
  PutText(b, 814 - 28, "System");
  b[814] = 0x10;  // row 1 level 10000
  b[815] = 0x27;
  // The last description starts at 844 + 364 = 1208 and fills the bytes up to 1233, next to the
  // times at 1234.
  PutText(b, 844 + 26 * 14, "Guests");
  b[1234 + 14] = 255;
  b[1249] = 0x0F;  // row 1 download limit 9999
  b[1250] = 0x27;
  const ConfigRecord r = DecodeConfigRecord(b);
  EXPECT_EQ(r.BbsName.Str(), "Night Owl");
  EXPECT_EQ(r.SystemDir.Str(), "D:\\RA\\");
  EXPECT_EQ(r.MsgBaseDir.Str(), "D:\\MSG\\");
  EXPECT_EQ(r.ScreenDir.Str(), "D:\\TXT\\");
  EXPECT_EQ(r.UnwantedUsers[9].Str(), "Sysop");
  EXPECT_TRUE(r.UnwantedUsers[0].Empty());
  EXPECT_EQ(r.MakeAsc, 0);
  EXPECT_EQ(r.MakeAns, 1);
  EXPECT_EQ(r.MakeAvt, 255);
  EXPECT_EQ(r.HeaderOf(ScreenId::kSyst).Str(), "System");
  EXPECT_EQ(r.SecLevel[0], 10000);
  EXPECT_EQ(r.SecDescription[14].Str(), "Guests");
  EXPECT_EQ(r.SecTime[14], 255);
  EXPECT_EQ(r.SecDlKb[0], 9999);
}

// Sets one screen at a time and looks at all of them, so a setting that leaks to another screen
// fails as surely as one that is not found.
TEST(ConfigRecord, FindsEachScreensSettingsAtItsOwnBytes) {
  for (const ScreenPlace& p : kPlaces) {
    SCOPED_TRACE(std::string(Info(p.id).stem));
    Bytes b(kConfigRecordSize, 0);
    for (std::uint8_t yes : {1, 2, 255}) {  // any non-zero byte is yes
      b[p.selected] = yes;
      if (p.top_count >= 0) b[p.top_count] = 37;
      PutText(b, p.header, "Mine");
      const ConfigRecord r = DecodeConfigRecord(b);
      for (const ScreenPlace& other : kPlaces) {
        EXPECT_EQ(r.IsSelected(other.id), other.id == p.id);
        EXPECT_EQ(r.HeaderOf(other.id).Str(), other.id == p.id ? "Mine" : "");
        // A screen without a Top X byte must report 0 even when it is the one selected.
        EXPECT_EQ(r.TopCountOf(other.id), other.id == p.id && p.top_count >= 0 ? 37 : 0);
      }
    }
  }
}

TEST(ConfigRecord, NewFileHoldsTheOfferedValues) {
  const auto b = EncodeConfigRecord(NewConfigRecord());
  // The three encoding switches and the eleven selection bytes lie side by side, so one loop
  // covers both.
  for (int offset = 484; offset <= 497; ++offset) EXPECT_EQ(b[offset], 1) << offset;
  for (int offset = 498; offset <= 505; ++offset) EXPECT_EQ(b[offset], 10) << offset;
  for (const ScreenPlace& p : kPlaces) EXPECT_EQ(TextAt(b, p.header), p.title);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(b[124 + 36 * i], 0);
  for (int i = 0; i < 15; ++i) {
    SCOPED_TRACE("security row " + std::to_string(i + 1));
    EXPECT_EQ(U16At(b, 814 + 2 * i), 0);
    EXPECT_EQ(b[1234 + i], 0);
    EXPECT_EQ(U16At(b, 1249 + 2 * i), 0);
  }
  for (int i = 0; i < 15; ++i) EXPECT_EQ(b[844 + 26 * i], 0);
}

TEST(ConfigRecord, AShortFileKeepsTheBaseValuesBeyondItsEnd) {
  const auto whole = EncodeConfigRecord(DistinctRecord());
  // Up to and including MakeAns: MakeAvt and everything after it are missing.
  const std::span<const std::uint8_t> part(whole.data(), 486);

  // With the default base the missing bytes read as zero: MakeAvt becomes 0, although the full
  // record held 2.
  const ConfigRecord zero_based = DecodeConfigRecord(part);
  EXPECT_EQ(zero_based.BbsName.Str(), "The Test Board");
  EXPECT_EQ(zero_based.UnwantedUsers[9].Str(), "User 9");
  EXPECT_EQ(zero_based.MakeAsc, 1);
  EXPECT_EQ(zero_based.MakeAvt, 0);
  EXPECT_EQ(zero_based.Selected, (std::array<std::uint8_t, 11>{}));
  EXPECT_TRUE(zero_based.HeaderOf(ScreenId::kUlkb).Empty());
  EXPECT_EQ(zero_based.SecDlKb[14], 0);

  const ConfigRecord new_based = DecodeConfigRecord(part, NewConfigRecord());
  EXPECT_EQ(new_based.BbsName.Str(), "The Test Board");
  // The file's own 0 wins over the base's 1, as byte 485 is the last one present; MakeAvt at 486
  // already comes from the base.
  EXPECT_EQ(new_based.MakeAns, 0);
  EXPECT_EQ(new_based.MakeAvt, 1);
  EXPECT_EQ(new_based.TopCountOf(ScreenId::kArea), 10);
  EXPECT_EQ(new_based.HeaderOf(ScreenId::kUlkb).Str(), "Best Uploaders (KB)");
  // Saved again, it is a whole record.
  EXPECT_EQ(EncodeConfigRecord(new_based).size(), 1279u);

  // With no bytes at all the result is the base itself.
  EXPECT_EQ(DecodeConfigRecord(std::span<const std::uint8_t>()), ConfigRecord{});
}

TEST(ConfigRecord, IgnoresBytesBeyondTheRecordAndReadsOverLongLengthBytesWithinTheirField) {
  const ConfigRecord r = DistinctRecord();
  const auto whole = EncodeConfigRecord(r);
  Bytes longer(whole.begin(), whole.end());
  // The filler is not zero, so any byte read from beyond the record would spoil the comparison.
  longer.resize(2000, 0xAB);
  EXPECT_EQ(DecodeConfigRecord(longer), r);

  Bytes b(whole.begin(), whole.end());
  b[0] = 200;  // BbsName claims more than its 30 characters
  const ConfigRecord over = DecodeConfigRecord(b);
  // Decode lowers the length to the capacity, so the text stops at byte 30 and SystemDir, from
  // byte 31, is read unharmed.
  EXPECT_EQ(over.BbsName.length, 30);
  EXPECT_EQ(over.SystemDir, r.SystemDir);
}

}  // namespace
}  // namespace tly
