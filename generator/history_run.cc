/*
 * Records a run in the board's history and, for a chosen period, replaces the run's figures with
 * those of that period. The order is fixed: Start opens the history and begins the transaction,
 * RecordBoard adds the snapshot, Take receives the users, RecordUsers stores their changes,
 * ApplyPeriod reads the series back and Commit ends the work. Each step returns the first fault at
 * once; an empty fault means success.
 */
#include "generator/history_run.h"

#include <unordered_map>
#include <vector>

#include "generator/period_tables.h"

namespace tly {

// The detector is built from *history_, so the class must declare history_ before detector_:
// members are initialized in the order of declaration.
HistoryRun::HistoryRun(std::unique_ptr<SqliteHistory> history)
    : history_(std::move(history)), detector_(*history_, *history_) {}

// On a fault from LoadState history_run is already set, so callers must go by the fault and not by
// the pointer.
HistoryFault HistoryRun::Start(const std::string& path, Clock& clock,
                               std::unique_ptr<HistoryRun>& history_run) {
  std::unique_ptr<SqliteHistory> history;
  if (HistoryFault f = SqliteHistory::Open(path, SqliteHistory::Mode::kWrite, clock, history)) {
    return f;
  }
  if (HistoryFault f = history->Begin()) return f;
  history_run.reset(new HistoryRun(std::move(history)));
  if (HistoryFault f = history_run->history_->LoadState()) return f;
  if (history_run->history_->FullSnapshotDue()) history_run->detector_.RecordEveryUser();
  return {};
}

// The time and snapshot number kept here are the end of the range that ApplyPeriod reads.
HistoryFault HistoryRun::RecordBoard(const RunState& run) {
  taken_ = LocalTimeOf(run.made.date, run.made.time);
  const SystemCounters system{run.totals.TotalCalls, run.msg_info.ActiveTotal,
                              run.msg_info.FirstMsgNumber, run.msg_info.LastMsgNumber};
  std::vector<AreaCounters> areas;
  areas.reserve(kMsgInfoAreas);
  for (int k = 0; k < kMsgInfoAreas; ++k) {
    // Areas are numbered from 1 in the history and from 0 in the arrays; ApplyPeriod takes the 1
    // off again.
    areas.push_back({k + 1, run.area_names[k].Str(), run.msg_info.ActivePerArea[k]});
  }
  return history_->AddSnapshot(taken_, system, areas, snapshot_);
}

void HistoryRun::Take(std::size_t position, const UserRecord& user) {
  detector_.Take(position, user);
}

HistoryFault HistoryRun::RecordUsers(std::size_t record_count) {
  // Kept as the bound of ApplyPeriod's walk through the user file.
  record_count_ = record_count;
  const std::vector<UserChange> changes = detector_.Finish(record_count);
  if (HistoryFault f = history_->WriteUserChanges(changes)) return f;
  return history_->SaveState(detector_.PositionCount(), detector_.ChangedMarks(),
                             detector_.ChangedFingerprints());
}

HistoryFault HistoryRun::ApplyPeriod(const Period& period, RunState& run, PeriodNote& note) {
  std::optional<PeriodBaseline> baseline;
  if (HistoryFault f = history_->FindBaseline(PeriodStart(period, taken_), baseline)) return f;
  // This run's snapshot is there, so a baseline always is.
  const std::int64_t from = baseline ? baseline->snapshot : snapshot_;

  std::vector<SnapshotRecord> snapshots;
  if (HistoryFault f = history_->Snapshots(from, snapshot_, snapshots)) return f;
  PeriodCounts counts;
  counts.system = SystemPeriodFigures(snapshots);
  note = {baseline && baseline->before_history,
          snapshots.empty() ? taken_ : snapshots.front().taken};

  if (HistoryFault f = history_->ForEachAreaSeries(
          from, snapshot_, [&](int area, std::span<const AreaSeriesRow> rows) {
            counts.area_added[area - 1] = AreaPeriodChange(rows, from);
          })) {
    return f;
  }

  // The figures by user, then in the order of the user file, as the user pass offers them.
  std::unordered_map<std::uint32_t, PeriodUser> by_user;
  if (HistoryFault f = history_->ForEachUserSeries(
          from, snapshot_, [&](const HistoryUser& user, std::span<const UserSeriesRow> rows) {
            const std::optional<UserFigures> figures = UserPeriodFigures(rows, from);
            // Users without figures, or with nothing but zeros, are left out of the period's list.
            if (figures && !figures->Zero()) by_user[user.id] = {user.name, *figures};
          })) {
    return f;
  }
  for (std::size_t position = 0; position < record_count_; ++position) {
    const auto found = by_user.find(detector_.UserAt(position));
    if (found != by_user.end()) counts.users.push_back(std::move(found->second));
  }
  // The run is changed only here, after all reads have succeeded; a fault above leaves its figures
  // as they were, though the note may already be filled in.
  ApplyPeriodCounts(counts, run);
  return {};
}

HistoryFault HistoryRun::Commit() { return history_->Commit(); }

}  // namespace tly
