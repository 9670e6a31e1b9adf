/*
 * Works out how far counters grew over a period for one user, one area or the whole system. Users
 * and areas come as rows in snapshot order: those up to the baseline only set the start, the later
 * ones go through CounterChange, which handles falls. The system figures take the first snapshot
 * given as the baseline instead.
 */
#include "history/period_figures.h"

#include <array>

namespace tly {
namespace {

constexpr int kUserCounters = 6;

// The order here is the order of the fields of UserFigures, which is filled by index at the end of
// UserPeriodFigures.
std::array<std::int64_t, kUserCounters> Values(const UserCounters& c) {
  return {c.uploaded_kb, c.downloaded_kb, c.uploads, c.downloads, c.calls, c.posted};
}

// CounterChange keeps its base at or below its last value, so the difference is not negative and
// the cast keeps it whole.
std::uint32_t Figure(const CounterChange& change) {
  return static_cast<std::uint32_t>(change.Value());
}

}  // namespace

PeriodBaseline ChoosePeriodBaseline(std::optional<std::int64_t> last_at_or_before_start,
                                    std::int64_t first_snapshot) {
  if (last_at_or_before_start) return {*last_at_or_before_start, false};
  return {first_snapshot, true};
}

std::optional<UserFigures> UserPeriodFigures(std::span<const UserSeriesRow> rows,
                                             std::int64_t baseline) {
  std::size_t next = 0;
  std::array<std::int64_t, kUserCounters> start{};
  for (; next < rows.size() && rows[next].snapshot <= baseline; ++next) {
    start = Values(rows[next].counters);  // an absent user's counters are all zero
  }
  if (rows.empty()) return std::nullopt;
  const UserCounters& end = rows.back().counters;
  // Only the last row decides: a user deleted or absent on the way but present at the end is
  // counted.
  if (end.deleted || end.absent) return std::nullopt;

  std::array<CounterChange, kUserCounters> changes{
      CounterChange(start[0]), CounterChange(start[1]), CounterChange(start[2]),
      CounterChange(start[3]), CounterChange(start[4]), CounterChange(start[5])};
  for (; next < rows.size(); ++next) {
    const auto values = Values(rows[next].counters);
    // Each counter restarts on its own. From a start of 100, the values 120, 4 and 9 move the base
    // to 4 and give 5.
    for (int i = 0; i < kUserCounters; ++i) changes[i].Next(values[i]);
  }
  return UserFigures{Figure(changes[0]), Figure(changes[1]), Figure(changes[2]),
                     Figure(changes[3]), Figure(changes[4]), Figure(changes[5])};
}

std::uint32_t AreaPeriodChange(std::span<const AreaSeriesRow> rows, std::int64_t baseline) {
  std::size_t next = 0;
  std::int64_t start = 0;
  std::string name;
  for (; next < rows.size() && rows[next].snapshot <= baseline; ++next) {
    start = rows[next].active;
    name = rows[next].name;
  }
  CounterChange change(start);
  for (; next < rows.size(); ++next) {
    // Next comes before Restart, which counts from the value last given.
    change.Next(rows[next].active);
    // An area that had a name and now has another is a new area; one that had none is new
    // and counts from zero.
    if (!name.empty() && rows[next].name != name) change.Restart();
    name = rows[next].name;
  }
  return static_cast<std::uint32_t>(change.Value());
}

SystemFigures SystemPeriodFigures(std::span<const SnapshotRecord> snapshots) {
  if (snapshots.empty()) return {};
  // The baseline is the start of both counters, so a single snapshot gives zero growth.
  CounterChange calls(snapshots.front().system.total_calls);
  CounterChange messages(snapshots.front().system.active_total);
  for (const SnapshotRecord& s : snapshots.subspan(1)) {
    calls.Next(s.system.total_calls);
    messages.Next(s.system.active_total);
  }
  return {calls.Value(), messages.Value()};
}

}  // namespace tly
