#pragma once
// The counters and sums of the two passes, read by the summary reports.

#include <array>
#include <cstdint>

#include "common/config_record.h"

namespace tly {

struct RunTotals {
  // Sums are held in 64 bits so that no total wraps on the largest board the files describe.
  // The record count and the per-level counts stay 16-bit where the layout makes them so.
  std::int64_t UserCount = 0;
  std::int64_t DownloadTimes = 0;
  std::int64_t UploadTimes = 0;
  std::int64_t DownloadKb = 0;
  std::int64_t UploadKb = 0;
  std::int64_t TodayDownloadKb = 0;
  std::int64_t MessagesPosted = 0;
  std::int64_t RepeatCallers = 0;
  std::int64_t DeletedUsers = 0;
  std::int64_t AnsiUsers = 0;
  std::int64_t AvatarUsers = 0;
  std::array<std::uint16_t, kSecurityRowCount> SecurityLevelUsers{};
  std::int32_t TotalCalls = 0;  // SYSINFO.BBS, filled by the message pass
};

// The users of all security level rows together, 16 bits wide like the counts it adds up.
inline std::uint16_t TotalSecurityUsers(const RunTotals& totals) {
  std::uint16_t total = 0;
  for (std::uint16_t users : totals.SecurityLevelUsers) {
    total = static_cast<std::uint16_t>(total + users);
  }
  return total;
}

}  // namespace tly
