/*
 * Prepares run state that depends on the configuration: ranking tables emptied to their configured
 * sizes, and the board name right-aligned.
 */
#include "generator/run_state.h"

namespace tly {

// Call it only after the configuration is decoded, since each table's size comes from it.
void RankingTables::ClearAll(const ConfigRecord& c) {
  UploadKbTable.Clear(c.TopCountOf(ScreenId::kUlkb));
  DownloadKbTable.Clear(c.TopCountOf(ScreenId::kDlkb));
  UploadTimesTable.Clear(c.TopCountOf(ScreenId::kUltm));
  DownloadTimesTable.Clear(c.TopCountOf(ScreenId::kDltm));
  CallsTable.Clear(c.TopCountOf(ScreenId::kCall));
  MessagesTable.Clear(c.TopCountOf(ScreenId::kMsgs));
  LastCallersTable.Clear(c.TopCountOf(ScreenId::kLast));
  AreasTable.Clear(c.TopCountOf(ScreenId::kArea));
}

std::string MakeBbsNameLine(const ConfigRecord& config) {
  const std::string_view name = config.BbsName.View();
  // Returning here keeps the unsigned subtraction below from wrapping; a 10-character name gets 20
  // blanks.
  if (name.size() >= 30) return std::string(name);
  return std::string(30 - name.size(), ' ') + std::string(name);
}

}  // namespace tly
