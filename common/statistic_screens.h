#pragma once
// The eleven statistic screens and where each one's settings sit in the ConfigRecord.

#include <array>
#include <string_view>

namespace tly {

// In the order of the selection bytes and headers of the ConfigRecord.
enum class ScreenId { kUlkb, kDlkb, kUltm, kDltm, kCall, kLast, kMsgs, kSecl, kArea, kFile, kSyst };

inline constexpr int kScreenCount = 11;
inline constexpr int kTopCountCount = 8;

struct ScreenInfo {
  ScreenId id;
  std::string_view stem;   // "TLY_ULKB": the file name without extension
  std::string_view title;  // the header of a new configuration file
  int selected_index;      // index into ConfigRecord::Selected and ::Header
  int top_count_index;     // index into ConfigRecord::TopCount, -1 when the screen has no count
};

// Indexed by ScreenId.
inline constexpr std::array<ScreenInfo, kScreenCount> kScreens = {{
    {ScreenId::kUlkb, "TLY_ULKB", "Best Uploaders (KB)", 0, 0},
    {ScreenId::kDlkb, "TLY_DLKB", "Best Downloaders (KB)", 1, 1},
    {ScreenId::kUltm, "TLY_ULTM", "Best Uploaders (Times)", 2, 2},
    {ScreenId::kDltm, "TLY_DLTM", "Best Downloaders (Times)", 3, 3},
    {ScreenId::kCall, "TLY_CALL", "Best Callers (Times)", 4, 4},
    {ScreenId::kLast, "TLY_LAST", "Last Callers (Date/Time)", 5, 5},
    {ScreenId::kMsgs, "TLY_MSGS", "Best Message Writers", 6, 6},
    {ScreenId::kSecl, "TLY_SECL", "The Security Report", 7, -1},
    {ScreenId::kArea, "TLY_AREA", "Most Active Message Areas", 8, 7},
    {ScreenId::kFile, "TLY_FILE", "The File Report", 9, -1},
    {ScreenId::kSyst, "TLY_SYST", "The System Report", 10, -1},
}};

constexpr const ScreenInfo& Info(ScreenId id) { return kScreens[static_cast<int>(id)]; }

}  // namespace tly
