#include "generator/history_trends.h"

#include <limits>
#include <span>
#include <vector>

namespace tly {

HistoryFault ReadBoardTrends(SqliteHistory& history, const TrendOptions& options,
                             std::unique_ptr<BoardTrends>& trends) {
  std::vector<SnapshotRecord> records;
  if (HistoryFault fault =
          history.Snapshots(1, std::numeric_limits<std::int64_t>::max(), records)) {
    return fault;
  }
  std::vector<TrendSnapshot> snapshots;
  snapshots.reserve(records.size());
  for (const SnapshotRecord& r : records) {
    snapshots.push_back({r.id,
                         {r.taken.year, r.taken.month, r.taken.day},
                         {r.taken.hour, r.taken.minute, r.taken.second},
                         r.system.total_calls});
  }
  auto built = std::make_unique<BoardTrends>(std::move(snapshots), options);
  if (records.empty()) {
    trends = std::move(built);
    return {};
  }
  const std::int64_t first = records.front().id, last = records.back().id;

  TrendUser user;
  if (HistoryFault fault = history.ForEachUserSeries(
          first, last, [&](const HistoryUser& who, std::span<const UserSeriesRow> rows) {
            user.name = who.name;
            user.first_snapshot = who.first_snapshot;
            user.rows.clear();
            for (const UserSeriesRow& row : rows) {
              const UserCounters& c = row.counters;
              user.rows.push_back({row.snapshot, c.uploaded_kb, c.downloaded_kb, c.calls, c.posted,
                                   c.deleted || c.absent});
            }
            built->AddUser(user);
          })) {
    return fault;
  }
  TrendArea area;
  if (HistoryFault fault = history.ForEachAreaSeries(
          first, last, [&](int number, std::span<const AreaSeriesRow> rows) {
            area.number = number;
            area.rows.clear();
            for (const AreaSeriesRow& row : rows) {
              area.rows.push_back({row.snapshot, row.name, row.active});
            }
            built->AddArea(area);
          })) {
    return fault;
  }
  trends = std::move(built);
  return {};
}

}  // namespace tly
