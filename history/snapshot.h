#pragma once
// What the history keeps of one run of the board: the system counters, each message area's
// name and active messages, and each user's counters that the screens use, keyed by the
// user's name compared as the board compares names (the whole name, byte for byte).

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/counted_string.h"
#include "common/ra_records.h"
#include "history/local_time.h"

namespace tly {

// SYSINFO.BBS's calls and MSGINFO.BBS's summary.
struct SystemCounters {
  std::int32_t total_calls = 0;
  std::uint16_t active_total = 0;
  std::uint16_t first_msg_number = 0;
  std::uint16_t last_msg_number = 0;

  bool operator==(const SystemCounters&) const = default;
};

// One message area: its number (1 to 200), the name MESSAGES.RA gives it (empty for an area
// record with no name or none at all) and its active messages.
struct AreaCounters {
  int number = 0;
  std::string name;
  std::uint16_t active = 0;

  bool operator==(const AreaCounters&) const = default;
};

// The counters of one user that the screens use.
struct UserCounters {
  std::uint16_t uploaded_kb = 0;
  std::uint16_t downloaded_kb = 0;
  std::uint16_t uploads = 0;
  std::uint16_t downloads = 0;
  std::uint16_t calls = 0;
  std::uint16_t posted = 0;
  std::uint16_t security_level = 0;
  bool deleted = false;
  // Not in USERS.BBS at all: the record was removed (the board's user file packed).
  bool absent = false;
  CountedString<8> last_call_date{};  // MM-DD-YY
  CountedString<5> last_call_time{};  // HH:MM

  bool operator==(const UserCounters&) const = default;

  static UserCounters Of(const UserRecord& user);
  static UserCounters Absent() {
    UserCounters gone;
    gone.absent = true;
    return gone;
  }
};

// A run's own figures, as one snapshot of the history holds them.
struct SnapshotRecord {
  std::int64_t id = 0;  // 1, 2, ... in the order of the runs
  LocalTime taken;
  SystemCounters system;
};

}  // namespace tly
