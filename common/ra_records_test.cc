/*
 * Checks the record readers against bytes laid out by hand. Each test fills a record of the full
 * size, sets fields at literal offsets and compares what the view or decoder returns. The offsets
 * and sizes are written as numbers rather than taken from the layout constants, so a changed
 * constant makes a test fail instead of moving both sides together.
 */
#include "common/ra_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/record_test_bytes.h"

namespace tly {
namespace {

using namespace record_test;

TEST(UserRecord, ReadsEachFieldFromItsOffset) {
  // Every byte that is not a field is 0xEE: no field may pick any of them up.
  Bytes b(158, 0xEE);
  PutText(b, 0, "Joe Caller");
  PutText(b, 104, "23:05");
  PutText(b, 110, "06-30-95");
  b[119] = 0x09;
  // The two bytes of this count differ, so a swapped byte order would show: 0x0102 would read as
  // 0x0201.
  Put16(b, 128, 0x0102);
  // Above 32767, so a signed 16-bit read would turn the level negative.
  Put16(b, 132, 64000);
  Put16(b, 134, 0x0304);
  Put16(b, 136, 0x0506);
  Put16(b, 138, 0x0708);
  Put16(b, 140, 0x090A);
  Put16(b, 142, 0xFFFF);
  Put16(b, 144, 0xFFFE);  // -2 kilobytes today: signed
  b[151] = 0x02;
  // The view reads b in place, so b has to outlive it.
  const UserRecord u(b);
  EXPECT_EQ(u.UserName(), "Joe Caller");
  EXPECT_EQ(u.LastCallTime(), "23:05");
  EXPECT_EQ(u.LastCallDate(), "06-30-95");
  EXPECT_TRUE(u.Deleted());  // 0x09: bits 0 and 3
  EXPECT_TRUE(u.Ansi());
  EXPECT_TRUE(u.Avatar());
  EXPECT_EQ(u.PostedCount(), 0x0102);
  EXPECT_EQ(u.SecurityLevel(), 64000);
  EXPECT_EQ(u.CallCount(), 0x0304);
  EXPECT_EQ(u.UploadCount(), 0x0506);
  EXPECT_EQ(u.DownloadCount(), 0x0708);
  EXPECT_EQ(u.UploadedKb(), 0x090A);
  EXPECT_EQ(u.DownloadedKb(), 65535);
  EXPECT_EQ(u.DownloadedKbToday(), -2);
}

TEST(UserRecord, TellsTheFlagsApart) {
  struct Case {
    std::uint8_t status, extra;
    bool deleted, ansi, avatar;
  };
  // 0xF6 sets every status bit except 0x01 and 0x08, and 0xFD every extra bit except 0x02, so a
  // reader testing a wrong bit fails on that row.
  const Case cases[] = {
      {0x00, 0x00, false, false, false}, {0x01, 0x00, true, false, false},
      {0x08, 0x00, false, true, false},  {0xF6, 0xFD, false, false, false},
      {0x00, 0x02, false, false, true},  {0xFF, 0xFF, true, true, true},
  };
  for (const Case& c : cases) {
    Bytes b(158, 0);
    b[119] = c.status;
    b[151] = c.extra;
    const UserRecord u(b);
    SCOPED_TRACE("status " + std::to_string(c.status) + " extra " + std::to_string(c.extra));
    EXPECT_EQ(u.Deleted(), c.deleted);
    EXPECT_EQ(u.Ansi(), c.ansi);
    EXPECT_EQ(u.Avatar(), c.avatar);
  }
}

TEST(UserRecord, ReadsOverlongTextsWithinTheirFields) {
  Bytes b(158, 'x');
  // A length of 200 runs past the 158-byte record itself; the reader must stop at the field's 35
  // characters.
  b[0] = 200;
  EXPECT_EQ(UserRecord(b).UserName(), std::string(35, 'x'));
  // The time's characters fill bytes 105 to 109, so a sixth would be byte 110, the length byte of
  // the date.
  b[104] = 6;  // one above the time's capacity
  b[110] = 255;
  EXPECT_EQ(UserRecord(b).LastCallTime(), std::string(5, 'x'));
  EXPECT_EQ(UserRecord(b).LastCallDate(), std::string(8, 'x'));
}

TEST(MsgInfoRecord, ReadsTheCountsAndTheActiveMessagesOfEachArea) {
  Bytes b(406, 0);
  Put16(b, 0, 17);
  Put16(b, 2, 4711);
  Put16(b, 4, 0xFEDC);
  Put16(b, 6, 11);     // area 1
  Put16(b, 8, 22);     // area 2
  // Area n lies at 6 + 2 * (n - 1), which puts area 200 at 404, the last two bytes of the 406-byte
  // record.
  Put16(b, 404, 200);  // area 200
  const MsgInfoRecord m = DecodeMsgInfoRecord(b);
  EXPECT_EQ(m.FirstMsgNumber, 17);
  EXPECT_EQ(m.LastMsgNumber, 4711);
  EXPECT_EQ(m.ActiveTotal, 0xFEDC);
  EXPECT_EQ(m.ActivePerArea[0], 11);
  EXPECT_EQ(m.ActivePerArea[1], 22);
  EXPECT_EQ(m.ActivePerArea[2], 0);
  EXPECT_EQ(m.ActivePerArea[199], 200);
}

TEST(AreaRecord, TakesTheNameCutTo35Characters) {
  struct Case {
    std::uint8_t length;
    std::string name;
  };
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  // A length of 255 is first held to the 127 bytes after the length byte, then cut to 35.
  const Case cases[] = {
      {0, ""},  // an empty area record
      {7, letters.substr(0, 7)},
      {35, letters.substr(0, 35)},
      {40, letters.substr(0, 35)},   // longer names are cut where stored
      {255, letters.substr(0, 35)},  // read within the record
  };
  for (const Case& c : cases) {
    Bytes b(128, '#');
    b[0] = c.length;
    for (std::size_t i = 0; i < letters.size(); ++i) b[1 + i] = letters[i];
    EXPECT_EQ(DecodeAreaRecord(b).AreaName.Str(), c.name) << "length " << int{c.length};
  }
}

TEST(SysInfoRecord, ReadsTheCallTotalAsASigned32BitNumber) {
  const std::pair<Bytes, std::int32_t> cases[] = {
      {{0x04, 0x03, 0x02, 0x01}, 0x01020304},
      {{0xFF, 0xFF, 0xFF, 0x7F}, 2147483647},
      {{0xFF, 0xFF, 0xFF, 0xFF}, -1},
  };
  for (const auto& [head, calls] : cases) {
    // The filler after the first four bytes would change the total if the decoder read a wider
    // number or another offset.
    Bytes b(168, 0x55);
    std::copy(head.begin(), head.end(), b.begin());
    EXPECT_EQ(DecodeSysInfoRecord(b).SystemCalls, calls);
  }
}

TEST(RaConfigFields, ReadsEachFieldFromItsOffset) {
  Bytes b(3186, 0xEE);
  // None of the four decoded fields lies at 751; this text must not turn up in any of them.
  PutText(b, 751, "C:\\RA\\NODE\\");
  PutText(b, 812, "C:\\RA\\TXT\\");
  PutText(b, 995, "C:\\RA\\MSGBASE\\");
  // The length byte says 40, so the decoder itself has to stop at 30.
  PutText(b, 1056, "C:\\REMOTE\\ACCESS\\SYSTEM\\FOLDER\\FOR\\NODE\\");  // 40 characters
  PutText(b, 1258, "The Night Owl");
  const RaConfigFields c = DecodeRaConfigFields(b);
  EXPECT_EQ(c.display_dir.Str(), "C:\\RA\\TXT\\");
  EXPECT_EQ(c.msg_base_dir.Str(), "C:\\RA\\MSGBASE\\");
  EXPECT_EQ(c.system_dir.Str(), "C:\\REMOTE\\ACCESS\\SYSTEM\\FOLDER");  // the first 30
  EXPECT_EQ(c.system_name.Str(), "The Night Owl");
}

}  // namespace
}  // namespace tly
