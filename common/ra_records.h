#pragma once
// The RemoteAccess records the programs read, field by field at their offsets: USERS.BBS in
// place, the others decoded into plain structs. Bytes not named here are never looked at.

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "common/counted_string.h"
#include "common/little_endian.h"

namespace tly {

inline constexpr std::size_t kUserRecordSize = 158;       // USERS.BBS
inline constexpr std::size_t kMsgInfoRecordSize = 406;    // MSGINFO.BBS
inline constexpr std::size_t kAreaRecordSize = 128;       // MESSAGES.RA
inline constexpr std::size_t kSysInfoRecordSize = 168;    // SYSINFO.BBS
inline constexpr std::size_t kRaConfigRecordSize = 3186;  // CONFIG.RA
inline constexpr int kMsgInfoAreas = 200;

// Where each USERS.BBS field lies: the one statement of the record's layout, followed by the
// reader below and by the test fixture that writes boards.
struct UserRecordLayout {
  struct Text {
    std::size_t offset;
    std::size_t capacity;  // a counted string of `capacity` occupies capacity + 1 bytes
  };
  static constexpr Text UserName{0, 35};
  static constexpr Text LastCallTime{104, 5};  // HH:MM
  static constexpr Text LastCallDate{110, 8};  // MM-DD-YY
  static constexpr std::size_t StatusFlags = 119;
  static constexpr std::size_t PostedCount = 128;  // u16, as all the counts below
  static constexpr std::size_t SecurityLevel = 132;
  static constexpr std::size_t CallCount = 134;
  static constexpr std::size_t UploadCount = 136;
  static constexpr std::size_t DownloadCount = 138;
  static constexpr std::size_t UploadedKb = 140;
  static constexpr std::size_t DownloadedKb = 142;
  static constexpr std::size_t DownloadedKbToday = 144;  // s16
  static constexpr std::size_t ExtraFlags = 151;

  static constexpr std::uint8_t kDeletedFlag = 0x01;  // in StatusFlags
  static constexpr std::uint8_t kAnsiFlag = 0x08;     // in StatusFlags
  static constexpr std::uint8_t kAvatarFlag = 0x02;   // in ExtraFlags
};

// One USERS.BBS record read in place: the user pass looks at every record once and copies
// nothing out of it. A text's length byte above its field's capacity reads as the capacity.
class UserRecord {
 public:
  using Layout = UserRecordLayout;

  // `record` holds the record's kUserRecordSize bytes and outlives the view.
  explicit UserRecord(std::span<const std::uint8_t> record) : r_(record) {}

  std::string_view UserName() const { return Text(Layout::UserName); }
  std::string_view LastCallTime() const { return Text(Layout::LastCallTime); }
  std::string_view LastCallDate() const { return Text(Layout::LastCallDate); }
  bool Deleted() const { return r_[Layout::StatusFlags] & Layout::kDeletedFlag; }
  bool Ansi() const { return r_[Layout::StatusFlags] & Layout::kAnsiFlag; }
  bool Avatar() const { return r_[Layout::ExtraFlags] & Layout::kAvatarFlag; }
  std::uint16_t PostedCount() const { return GetU16(r_, Layout::PostedCount); }
  std::uint16_t SecurityLevel() const { return GetU16(r_, Layout::SecurityLevel); }
  std::uint16_t CallCount() const { return GetU16(r_, Layout::CallCount); }
  std::uint16_t UploadCount() const { return GetU16(r_, Layout::UploadCount); }
  std::uint16_t DownloadCount() const { return GetU16(r_, Layout::DownloadCount); }
  std::uint16_t UploadedKb() const { return GetU16(r_, Layout::UploadedKb); }
  std::uint16_t DownloadedKb() const { return GetU16(r_, Layout::DownloadedKb); }
  std::int16_t DownloadedKbToday() const { return GetS16(r_, Layout::DownloadedKbToday); }
  // The last call's two counted strings as they lie, the time's then the date's, each its
  // length byte and characters: the user pass checks both forms at once.
  std::span<const std::uint8_t, 15> LastCallFields() const {
    static_assert(Layout::LastCallDate.offset ==
                  Layout::LastCallTime.offset + Layout::LastCallTime.capacity + 1);
    return r_.subspan(Layout::LastCallTime.offset).first<15>();
  }
  // The record's bytes, for what looks at whole fields at once (the history's fingerprints).
  std::span<const std::uint8_t> Bytes() const { return r_; }

 private:
  std::string_view Text(Layout::Text field) const {
    return std::string_view(reinterpret_cast<const char*>(r_.data() + field.offset + 1),
                            std::min<std::size_t>(r_[field.offset], field.capacity));
  }

  std::span<const std::uint8_t> r_;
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
  CountedString<60> display_dir;   // 812: display files, the editor's default ScreenDir
  CountedString<60> msg_base_dir;  // 995
  CountedString<30> system_dir;    // 1056, first 30 characters
  CountedString<30> system_name;   // 1258
};

// Each decoder takes a whole record of its size; the caller pads a short read with zeros.
MsgInfoRecord DecodeMsgInfoRecord(std::span<const std::uint8_t> record);
AreaRecord DecodeAreaRecord(std::span<const std::uint8_t> record);
SysInfoRecord DecodeSysInfoRecord(std::span<const std::uint8_t> record);
RaConfigFields DecodeRaConfigFields(std::span<const std::uint8_t> record);

}  // namespace tly
