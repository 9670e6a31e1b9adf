#pragma once
// The RemoteAccess records the programs read, decoded field by field from their bytes. Bytes
// not named here are never looked at.

#include <array>
#include <cstdint>
#include <span>

#include "common/counted_string.h"

namespace tly {

inline constexpr std::size_t kUserRecordSize = 158;       // USERS.BBS
inline constexpr std::size_t kMsgInfoRecordSize = 406;    // MSGINFO.BBS
inline constexpr std::size_t kAreaRecordSize = 128;       // MESSAGES.RA
inline constexpr std::size_t kSysInfoRecordSize = 168;    // SYSINFO.BBS
inline constexpr std::size_t kRaConfigRecordSize = 3186;  // CONFIG.RA
inline constexpr int kMsgInfoAreas = 200;

struct UserRecord {
  CountedString<35> UserName;
  CountedString<5> LastCallTime;  // HH:MM
  CountedString<8> LastCallDate;  // MM-DD-YY
  std::uint8_t StatusFlags = 0;   // bit 0 deleted, bit 3 ANSI
  std::uint16_t PostedCount = 0;
  std::uint16_t SecurityLevel = 0;
  std::uint16_t CallCount = 0;
  std::uint16_t UploadCount = 0;
  std::uint16_t DownloadCount = 0;
  std::uint16_t UploadedKb = 0;
  std::uint16_t DownloadedKb = 0;
  std::int16_t DownloadedKbToday = 0;
  std::uint8_t ExtraFlags = 0;  // bit 1 AVATAR/0

  bool Deleted() const { return StatusFlags & 0x01; }
  bool Ansi() const { return StatusFlags & 0x08; }
  bool Avatar() const { return ExtraFlags & 0x02; }
};

struct MsgInfoRecord {
  std::uint16_t FirstMsgNumber = 0;
  std::uint16_t LastMsgNumber = 0;
  std::uint16_t ActiveTotal = 0;
  std::array<std::uint16_t, kMsgInfoAreas> ActivePerArea{};  // [0] is area 1
};

struct AreaRecord {
  CountedString<35> AreaName;  // cut to 35 characters where it is read
};

struct SysInfoRecord {
  std::int32_t SystemCalls = 0;
};

struct RaConfigFields {
  CountedString<5> WindowStart;    // 595, HH:MM
  CountedString<5> WindowEnd;      // 601
  CountedString<60> Path751;       // a path the lookup only normalises
  CountedString<60> DisplayDir;    // 812: display files, the editor's default ScreenDir
  CountedString<60> MsgBaseDir;    // 995
  CountedString<30> SystemDir;     // 1056, first 30 characters
  CountedString<30> SystemName;    // 1258
  std::uint8_t DisplaySwitch = 0;  // 1473
  std::uint8_t DirectWrites = 0;   // 1475
  std::uint8_t SnowCheck = 0;      // 1476
};

// Each decoder takes a whole record of its size; the caller pads a short read with zeros.
UserRecord DecodeUserRecord(std::span<const std::uint8_t> record);
MsgInfoRecord DecodeMsgInfoRecord(std::span<const std::uint8_t> record);
AreaRecord DecodeAreaRecord(std::span<const std::uint8_t> record);
SysInfoRecord DecodeSysInfoRecord(std::span<const std::uint8_t> record);
RaConfigFields DecodeRaConfigFields(std::span<const std::uint8_t> record);

}  // namespace tly
