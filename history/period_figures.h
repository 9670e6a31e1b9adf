#pragma once
// The figures of a period from the history's rows: how much each counter grew between the
// snapshot at the period's start (the baseline) and the last one. A counter that went down
// on the way (reset by the sysop, or a new account under an old name) starts the period again
// from its new value, so no figure is ever negative.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "history/snapshot.h"

namespace tly {

// One counter's growth, given its value at the start and then at each later snapshot.
class CounterChange {
 public:
  explicit CounterChange(std::int64_t start) : base_(start), last_(start) {}
  void Next(std::int64_t value) {
    if (value < last_) base_ = value;
    last_ = value;
  }
  // Starts again from the value last given, as for a counter that went down.
  void Restart() { base_ = last_; }
  std::int64_t Value() const { return last_ - base_; }

 private:
  std::int64_t base_;
  std::int64_t last_;
};

// Which snapshot a period counts from: the last one taken at or before its start or, when the
// period began before the first snapshot, the first one.
struct PeriodBaseline {
  std::int64_t snapshot = 0;
  bool before_history = false;  // the period began before the first snapshot
};
PeriodBaseline ChoosePeriodBaseline(std::optional<std::int64_t> last_at_or_before_start,
                                    std::int64_t first_snapshot);

// A user's row: its counters from that snapshot on.
struct UserSeriesRow {
  std::int64_t snapshot = 0;
  UserCounters counters;
};

// The growth of a user's counters over the period.
struct UserFigures {
  std::uint32_t uploaded_kb = 0;
  std::uint32_t downloaded_kb = 0;
  std::uint32_t uploads = 0;
  std::uint32_t downloads = 0;
  std::uint32_t calls = 0;
  std::uint32_t posted = 0;

  bool operator==(const UserFigures&) const = default;
  bool Zero() const { return *this == UserFigures{}; }
};

// `rows` are one user's rows in snapshot order up to the period's end: the rows at or before
// `baseline` give the start (the last of them; none, or a user not in the user file then,
// starts from zero: a new account), the later ones the way to the end. Nothing for a user who
// is deleted or not in the user file at the end: such a user is left out of the period.
std::optional<UserFigures> UserPeriodFigures(std::span<const UserSeriesRow> rows,
                                             std::int64_t baseline);

// An area's row: its name and active messages from that snapshot on.
struct AreaSeriesRow {
  std::int64_t snapshot = 0;
  std::string name;
  std::uint16_t active = 0;
};

// Messages added to one area over the period, read as UserPeriodFigures reads a user's rows.
// An area whose name changed is another area from then on: it starts again from its count.
// An area that had no name before (no record) counts from zero.
std::uint32_t AreaPeriodChange(std::span<const AreaSeriesRow> rows, std::int64_t baseline);

// The system's own figures over the period: calls taken and active messages added.
struct SystemFigures {
  std::int64_t calls = 0;
  std::int64_t messages = 0;

  bool operator==(const SystemFigures&) const = default;
};

// `snapshots` from the baseline to the period's end, in order.
SystemFigures SystemPeriodFigures(std::span<const SnapshotRecord> snapshots);

}  // namespace tly
