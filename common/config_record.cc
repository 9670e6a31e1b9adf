/*
 * Turns the configuration record into its fixed 1279-byte image and back, and supplies the
 * starting values of a new one. Encoding and decoding use the same offsets and strides, so a field
 * that moves or changes size must change in both. Decoding lays the file's bytes over the encoded
 * base record and reads every field from that mixture, so no field needs its own check for a short
 * file.
 */
#include "common/config_record.h"

#include <algorithm>

#include "common/little_endian.h"

namespace tly {
namespace {

namespace off = config_offset;

// N must be the capacity of the member written here: Encode stores a length byte and N characters
// without checking the size of the view.
template <std::size_t N>
std::span<std::uint8_t> Field(std::array<std::uint8_t, kConfigRecordSize>& b, std::size_t offset) {
  return std::span<std::uint8_t>(b).subspan(offset, N + 1);
}

template <std::size_t N>
CountedString<N> Text(std::span<const std::uint8_t> b, std::size_t offset) {
  return CountedString<N>::Decode(b.subspan(offset, N + 1));
}

}  // namespace

ConfigRecord NewConfigRecord() {
  ConfigRecord r;
  r.MakeAsc = r.MakeAns = r.MakeAvt = 1;
  r.Selected.fill(1);
  r.TopCount.fill(10);
  // Headers are kept by selected_index, not by position in kScreens.
  for (const ScreenInfo& s : kScreens) r.Header[s.selected_index] = CountedString<27>(s.title);
  return r;
}

std::array<std::uint8_t, kConfigRecordSize> EncodeConfigRecord(const ConfigRecord& r) {
  std::array<std::uint8_t, kConfigRecordSize> b{};
  r.BbsName.Encode(Field<30>(b, off::kBbsName));
  r.SystemDir.Encode(Field<30>(b, off::kSystemDir));
  r.MsgBaseDir.Encode(Field<30>(b, off::kMsgBaseDir));
  r.ScreenDir.Encode(Field<30>(b, off::kScreenDir));
  for (int i = 0; i < kUnwantedUserCount; ++i) {
    // The last entry, i = 9, starts at 124 + 324 = 448 and ends at 483, just before kMakeAsc.
    r.UnwantedUsers[i].Encode(Field<35>(b, off::kUnwantedUsers + 36 * i));
  }
  b[off::kMakeAsc] = r.MakeAsc;
  b[off::kMakeAns] = r.MakeAns;
  b[off::kMakeAvt] = r.MakeAvt;
  std::copy(r.Selected.begin(), r.Selected.end(), b.begin() + off::kSelected);
  std::copy(r.TopCount.begin(), r.TopCount.end(), b.begin() + off::kTopCount);
  for (int i = 0; i < kScreenCount; ++i) r.Header[i].Encode(Field<27>(b, off::kHeader + 28 * i));
  for (int i = 0; i < kSecurityRowCount; ++i) {
    // The table is stored by column: all levels, then all descriptions, times and limits.
    PutU16(b, off::kSecLevel + 2 * i, r.SecLevel[i]);
    r.SecDescription[i].Encode(Field<25>(b, off::kSecDescription + 26 * i));
    b[off::kSecTime + i] = r.SecTime[i];
    PutU16(b, off::kSecDlKb + 2 * i, r.SecDlKb[i]);
  }
  return b;
}

ConfigRecord DecodeConfigRecord(std::span<const std::uint8_t> bytes, const ConfigRecord& base) {
  std::array<std::uint8_t, kConfigRecordSize> whole = EncodeConfigRecord(base);
  // The cut may fall inside a field: a file of 20 bytes gives the first 20 of BbsName's 31, the
  // base the other 11.
  std::copy_n(bytes.begin(), std::min(bytes.size(), kConfigRecordSize), whole.begin());
  const std::span<const std::uint8_t> b(whole);

  ConfigRecord r;
  r.BbsName = Text<30>(b, off::kBbsName);
  r.SystemDir = Text<30>(b, off::kSystemDir);
  r.MsgBaseDir = Text<30>(b, off::kMsgBaseDir);
  r.ScreenDir = Text<30>(b, off::kScreenDir);
  for (int i = 0; i < kUnwantedUserCount; ++i) {
    r.UnwantedUsers[i] = Text<35>(b, off::kUnwantedUsers + 36 * i);
  }
  r.MakeAsc = b[off::kMakeAsc];
  r.MakeAns = b[off::kMakeAns];
  r.MakeAvt = b[off::kMakeAvt];
  std::copy_n(b.begin() + off::kSelected, kScreenCount, r.Selected.begin());
  std::copy_n(b.begin() + off::kTopCount, kTopCountCount, r.TopCount.begin());
  for (int i = 0; i < kScreenCount; ++i) r.Header[i] = Text<27>(b, off::kHeader + 28 * i);
  for (int i = 0; i < kSecurityRowCount; ++i) {
    r.SecLevel[i] = GetU16(b, off::kSecLevel + 2 * i);
    r.SecDescription[i] = Text<25>(b, off::kSecDescription + 26 * i);
    r.SecTime[i] = b[off::kSecTime + i];
    r.SecDlKb[i] = GetU16(b, off::kSecDlKb + 2 * i);
  }
  return r;
}

}  // namespace tly
