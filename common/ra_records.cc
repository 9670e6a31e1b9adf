#include "common/ra_records.h"

#include "common/little_endian.h"

namespace tly {
namespace {

template <std::size_t N>
CountedString<N> Text(std::span<const std::uint8_t> b, std::size_t offset) {
  return CountedString<N>::Decode(b.subspan(offset, N + 1));
}

}  // namespace

MsgInfoRecord DecodeMsgInfoRecord(std::span<const std::uint8_t> b) {
  MsgInfoRecord m;
  m.FirstMsgNumber = GetU16(b, 0);
  m.LastMsgNumber = GetU16(b, 2);
  m.ActiveTotal = GetU16(b, 4);
  for (int n = 0; n < kMsgInfoAreas; ++n) m.ActivePerArea[n] = GetU16(b, 6 + 2 * n);
  return m;
}

AreaRecord DecodeAreaRecord(std::span<const std::uint8_t> b) {
  // The name field may claim up to 255 characters; it is read within the record and cut to 35.
  AreaRecord a;
  const std::size_t length = std::min<std::size_t>(b[0], kAreaRecordSize - 1);
  a.AreaName.Assign(std::string_view(reinterpret_cast<const char*>(b.data() + 1), length));
  return a;
}

SysInfoRecord DecodeSysInfoRecord(std::span<const std::uint8_t> b) {
  return SysInfoRecord{GetS32(b, 0)};
}

RaConfigFields DecodeRaConfigFields(std::span<const std::uint8_t> b) {
  RaConfigFields c;
  c.display_dir = Text<60>(b, 812);
  c.msg_base_dir = Text<60>(b, 995);
  // The system directory field is longer than 30 characters; only the first 30 are used.
  const std::size_t length = std::min<std::size_t>(b[1056], 30);
  c.system_dir.Assign(std::string_view(reinterpret_cast<const char*>(b.data() + 1057), length));
  c.system_name = Text<30>(b, 1258);
  return c;
}

}  // namespace tly
