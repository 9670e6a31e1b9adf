/*
 * Turns a run the passes have filled into one that shows a period. It empties the ranking tables,
 * sums the totals afresh and offers each wanted user's growth to six tables, then fills the call,
 * message and area counts from their own figures. It overwrites what the passes left, so it has to
 * run after them.
 */
#include "generator/period_tables.h"

#include <algorithm>
#include <limits>

#include "generator/unwanted_names.h"

namespace tly {
namespace {

template <typename T>
T Clamped(std::int64_t value) {
  // Growth outside the type's range stops at its limit instead of wrapping: 70000 as uint16
  // becomes 65535, a negative figure 0.
  return static_cast<T>(std::clamp<std::int64_t>(value, std::numeric_limits<T>::min(),
                                                 std::numeric_limits<T>::max()));
}

}  // namespace

void ApplyPeriodCounts(const PeriodCounts& counts, RunState& run) {
  RankingTables& tables = run.tables;
  // Copied by value before ClearAll, so the entries can be put back afterwards.
  const RankingTable last_callers = tables.LastCallersTable;
  tables.ClearAll(run.config);
  tables.LastCallersTable = last_callers;

  RunTotals& totals = run.totals;
  totals.DownloadTimes = totals.UploadTimes = totals.DownloadKb = totals.UploadKb = 0;
  totals.MessagesPosted = totals.RepeatCallers = 0;
  const UnwantedNames unwanted(run.config);
  for (const PeriodUser& user : counts.users) {
    if (unwanted.Contains(user.name)) continue;
    const UserFigures& f = user.figures;
    totals.DownloadTimes += f.downloads;
    totals.UploadTimes += f.uploads;
    totals.DownloadKb += f.downloaded_kb;
    totals.UploadKb += f.uploaded_kb;
    totals.MessagesPosted += f.posted;
    if (f.calls > 1) ++totals.RepeatCallers;
    tables.UploadKbTable.Offer(user.name, f.uploaded_kb);
    tables.DownloadKbTable.Offer(user.name, f.downloaded_kb);
    tables.UploadTimesTable.Offer(user.name, f.uploads);
    tables.DownloadTimesTable.Offer(user.name, f.downloads);
    tables.CallsTable.Offer(user.name, f.calls);
    tables.MessagesTable.Offer(user.name, f.posted);
  }
  // Taken from the system figures, not from the loop's sums, so skipping a user does not change
  // it.
  totals.TotalCalls = Clamped<std::int32_t>(counts.system.calls);
  run.msg_info.ActiveTotal = Clamped<std::uint16_t>(counts.system.messages);
  for (int k = 0; k < kMsgInfoAreas; ++k) {
    const auto added = Clamped<std::uint16_t>(counts.area_added[k]);
    run.msg_info.ActivePerArea[k] = added;
    // An area without a name keeps its count in ActivePerArea but gets no place in the list.
    if (!run.area_names[k].Empty()) tables.AreasTable.Offer(run.area_names[k].View(), added);
  }
}

}  // namespace tly
