#pragma once
// The eleven statistic screens, in one table: what each is called in its files, on the
// generator's console and in the editor's questions, and where its settings sit in the
// ConfigRecord.

#include <array>
#include <string_view>

namespace tly {

// In the order of the selection bytes and headers of the ConfigRecord.
enum class ScreenId { kUlkb, kDlkb, kUltm, kDltm, kCall, kLast, kMsgs, kSecl, kArea, kFile, kSyst };

inline constexpr int kScreenCount = 11;
inline constexpr int kTopCountCount = 8;

struct ScreenInfo {
  ScreenId id;
  std::string_view stem;      // "TLY_ULKB": the file name without extension
  std::string_view title;     // the header of a new configuration file
  std::string_view label;     // 22 characters, on the generator's console while it is written
  std::string_view question;  // the editor's question whether to make it
  int selected_index;         // index into ConfigRecord::Selected and ::Header
  int top_count_index;        // index into ConfigRecord::TopCount, -1 when it has no count
};

// In the order the generator makes the screens and the editor asks about them.
inline constexpr std::array<ScreenInfo, kScreenCount> kScreens = {{
    {ScreenId::kArea, "TLY_AREA", "Most Active Message Areas", "Most Active MSG Areas ",
     "Do you want TLY to create 'Most Active Message Areas' ?  : ", 8, 7},
    {ScreenId::kUlkb, "TLY_ULKB", "Best Uploaders (KB)", "Best Uploaders (KB)   ",
     "Do you want TLY to create 'Best Uploaders (KB)' ?  : ", 0, 0},
    {ScreenId::kDlkb, "TLY_DLKB", "Best Downloaders (KB)", "Best Downloaders (KB) ",
     "Do you want TLY to create 'Best Downloaders (KB)' ?  : ", 1, 1},
    {ScreenId::kUltm, "TLY_ULTM", "Best Uploaders (Times)", "Best Uploaders (Times)",
     "Do you want TLY to create 'Best Uploaders (Times)' ?  : ", 2, 2},
    {ScreenId::kDltm, "TLY_DLTM", "Best Downloaders (Times)", "Best Downloaders (TM) ",
     "Do you want TLY to create 'Best Downloaders (Times)' ?  : ", 3, 3},
    {ScreenId::kCall, "TLY_CALL", "Best Callers (Times)", "Best Callers          ",
     "Do you want TLY to create 'Best Callers (Times)' ?  : ", 4, 4},
    {ScreenId::kMsgs, "TLY_MSGS", "Best Message Writers", "Best Message Writers  ",
     "Do you want TLY to create 'Best Message Writers' ?  : ", 6, 6},
    {ScreenId::kLast, "TLY_LAST", "Last Callers (Date/Time)", "Last Users (Date/Time)",
     "Do you want TLY to create 'Last Callers' ?  : ", 5, 5},
    {ScreenId::kFile, "TLY_FILE", "The File Report", "The File Report       ",
     "Do you want TLY to create 'The File Report' ?  : ", 9, -1},
    {ScreenId::kSyst, "TLY_SYST", "The System Report", "The System Report     ",
     "Do you want TLY to create 'The System Report' ?  : ", 10, -1},
    {ScreenId::kSecl, "TLY_SECL", "The Security Report", "The Security Report   ",
     "Do you want TLY to create 'The Security Report' ?  : ", 7, -1},
}};

constexpr const ScreenInfo& Info(ScreenId id) {
  for (const ScreenInfo& info : kScreens) {
    if (info.id == id) return info;
  }
  return kScreens.front();  // every id is in the table
}

}  // namespace tly
