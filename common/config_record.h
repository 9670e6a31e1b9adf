#pragma once
// The configuration file: one record of 1279 bytes, written by the editor, read by the
// generator. Fields sit at fixed offsets, little-endian, with no gaps.

#include <array>
#include <cstdint>
#include <span>

#include "common/counted_string.h"
#include "common/statistic_screens.h"

namespace tly {

inline constexpr std::size_t kConfigRecordSize = 1279;
inline constexpr int kUnwantedUserCount = 10;
inline constexpr int kSecurityRowCount = 15;

namespace config_offset {
inline constexpr std::size_t kBbsName = 0;
inline constexpr std::size_t kSystemDir = 31;
inline constexpr std::size_t kMsgBaseDir = 62;
inline constexpr std::size_t kScreenDir = 93;
inline constexpr std::size_t kUnwantedUsers = 124;  // 10 x 36
inline constexpr std::size_t kMakeAsc = 484;
inline constexpr std::size_t kMakeAns = 485;
inline constexpr std::size_t kMakeAvt = 486;
inline constexpr std::size_t kSelected = 487;        // 11 bytes
inline constexpr std::size_t kTopCount = 498;        // 8 bytes
inline constexpr std::size_t kHeader = 506;          // 11 x 28
inline constexpr std::size_t kSecLevel = 814;        // 15 x u16
inline constexpr std::size_t kSecDescription = 844;  // 15 x 26
inline constexpr std::size_t kSecTime = 1234;        // 15 bytes
inline constexpr std::size_t kSecDlKb = 1249;        // 15 x u16
}  // namespace config_offset

struct ConfigRecord {
  CountedString<30> BbsName;
  CountedString<30> SystemDir;
  CountedString<30> MsgBaseDir;
  CountedString<30> ScreenDir;
  std::array<CountedString<35>, kUnwantedUserCount> UnwantedUsers;
  std::uint8_t MakeAsc = 0;
  std::uint8_t MakeAns = 0;
  std::uint8_t MakeAvt = 0;
  std::array<std::uint8_t, kScreenCount> Selected{};    // ScreenInfo::selected_index
  std::array<std::uint8_t, kTopCountCount> TopCount{};  // ScreenInfo::top_count_index
  std::array<CountedString<27>, kScreenCount> Header;   // ScreenInfo::selected_index
  std::array<std::uint16_t, kSecurityRowCount> SecLevel{};
  std::array<CountedString<25>, kSecurityRowCount> SecDescription;
  std::array<std::uint8_t, kSecurityRowCount> SecTime{};
  std::array<std::uint16_t, kSecurityRowCount> SecDlKb{};

  bool IsSelected(ScreenId id) const { return Selected[Info(id).selected_index] != 0; }
  // The screen's Top X count; 0 for the screens without one.
  std::uint8_t TopCountOf(ScreenId id) const {
    const int i = Info(id).top_count_index;
    return i < 0 ? 0 : TopCount[i];
  }
  const CountedString<27>& HeaderOf(ScreenId id) const { return Header[Info(id).selected_index]; }

  bool operator==(const ConfigRecord&) const = default;
};

// The values of a new file: every encoding and screen on, counts 10, headers the titles, no
// unwanted users, an empty security table. The name and the directories are left empty; the
// editor takes them from the RemoteAccess configuration.
ConfigRecord NewConfigRecord();

std::array<std::uint8_t, kConfigRecordSize> EncodeConfigRecord(const ConfigRecord& record);

// Decodes the bytes of a configuration file over `base`: a file shorter than the record
// replaces only the bytes it holds, the rest keep the values of `base` (the generator passes
// an all-zero record, the editor the new-file values). Bytes past 1279 are ignored.
ConfigRecord DecodeConfigRecord(std::span<const std::uint8_t> bytes,
                                const ConfigRecord& base = ConfigRecord{});

}  // namespace tly
