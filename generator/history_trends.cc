/*
 * Turns the snapshots and series of a history into a BoardTrends, and that into the text of a
 * charts page. ReadBoardTrends reads the snapshots first, because BoardTrends is built from them
 * and their ids bound the two series reads that follow. Each user and area is then handed over
 * through a callback as it is read. MakeTrendsPage opens the history for reading, sets the options
 * from the run and passes the result to ChartsPage. A fault at any step is returned at once.
 */
#include "generator/history_trends.h"

#include <limits>
#include <span>
#include <vector>

#include "generator/charts_page.h"

namespace tly {

// The trends are built in a local pointer and moved out at the end, so a fault leaves the caller's
// pointer as it was.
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
  // With no snapshot there is no first or last id to take below; the caller still gets a
  // BoardTrends, with no users or areas added.
  if (records.empty()) {
    trends = std::move(built);
    return {};
  }
  const std::int64_t first = records.front().id, last = records.back().id;

  // One object serves every user: the callback sets each field and clears the rows before filling
  // them, so nothing carries over from the user before.
  TrendUser user;
  if (HistoryFault fault = history.ForEachUserSeries(
          first, last, [&](const HistoryUser& who, std::span<const UserSeriesRow> rows) {
            user.name = who.name;
            user.first_snapshot = who.first_snapshot;
            user.rows.clear();
            for (const UserSeriesRow& row : rows) {
              const UserCounters& c = row.counters;
              // A deleted user and an absent one become the same single flag here.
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

HistoryFault MakeTrendsPage(const std::string& history_path, Clock& clock, const RunState& run,
                            std::string& page) {
  std::unique_ptr<SqliteHistory> history;
  if (HistoryFault fault =
          SqliteHistory::Open(history_path, SqliteHistory::Mode::kRead, clock, history)) {
    return fault;
  }
  TrendOptions options;
  options.today = run.made.date;
  // For a run made on 2 December 2026 this gives 1 December 2026.
  options.best_since = CalendarDate{run.made.date.year, run.made.date.month, 1};
  // All ten, the empty ones too: an empty name is unwanted where an entry is empty, as the
  // screens have it.
  for (const auto& name : run.config.UnwantedUsers) options.unwanted.push_back(name.Str());
  std::unique_ptr<BoardTrends> trends;
  if (HistoryFault fault = ReadBoardTrends(*history, options, trends)) return fault;
  page = ChartsPage(*trends, run.config.BbsName.View(), run.made);
  return {};
}

}  // namespace tly
