#pragma once
// The history in its SQLite file (history_schema.h): a run's snapshot written as one
// transaction, and the rows read back for a period or for other readers. The only code that
// speaks SQL; everything it returns is plain data (snapshot.h, period_figures.h).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "history/change_detection.h"
#include "history/history_fault.h"
#include "history/local_time.h"
#include "history/period_figures.h"
#include "history/snapshot.h"
#include "os/clock.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tly {

// How long a run waits for another run that holds the history.
inline constexpr int kHistoryBusyWaitMs = 5000;

// One user of the history: its id, its name's bytes and the snapshot that first saw it.
struct HistoryUser {
  std::uint32_t id = 0;
  std::string name;
  std::int64_t first_snapshot = 0;
};

class SqliteHistory : public UserIds, public RecordedState {
 public:
  enum class Mode {
    kWrite,  // a run's: made when missing, upgraded from an older version
    kRead,   // a reader's: the file must be there, and only SQLite's own recovery writes to it
             // (a run killed in the middle left its journal to roll back)
  };

  // Opens the history at `path`. The clock paces the wait for another run's lock, so a test
  // waits in virtual time.
  static HistoryFault Open(const std::string& path, Mode mode, Clock& clock,
                           std::unique_ptr<SqliteHistory>& history);
  ~SqliteHistory() override;
  SqliteHistory(const SqliteHistory&) = delete;
  SqliteHistory& operator=(const SqliteHistory&) = delete;

  const std::string& path() const { return path_; }

  // --- A run's snapshot, all in one transaction: Begin, LoadState, AddSnapshot, the change
  // detector's IdOf calls, WriteUserChanges, SaveState, Commit. Without Commit (a failure,
  // the process killed) the history stays as it was.
  HistoryFault Begin();
  // Reads how large the state is and the fingerprints kept apart; the rest is read as the
  // detector asks for it (RecordedState), a row at a time. A failure makes later steps fail
  // (SaveState returns it).
  HistoryFault LoadState();
  std::size_t PositionCount() override { return position_count_; }
  std::span<const PositionMark> MarksFrom(std::size_t position) override;
  std::size_t IdLimit() override { return id_limit_; }
  std::span<const std::uint64_t> FingerprintsFrom(std::uint32_t id) override;
  // After LoadState: this snapshot is to hold every user (ChangeDetector::RecordEveryUser).
  bool FullSnapshotDue() const { return full_due_; }
  // The snapshot's row and the areas that changed; gives the new snapshot's id.
  HistoryFault AddSnapshot(const LocalTime& taken, const SystemCounters& system,
                           std::span<const AreaCounters> areas, std::int64_t& id);
  // For the change detector: the id of a name, added to the users when new. A failure makes
  // later steps fail (WriteUserChanges returns it).
  std::uint32_t IdOf(std::string_view name) override;
  HistoryFault WriteUserChanges(std::span<const UserChange> changes);
  // What the run changed of the state (ChangeDetector).
  HistoryFault SaveState(std::size_t position_count, std::span<const MarkChange> marks,
                         std::span<const FingerprintChange> fingerprints);
  HistoryFault Commit();

  // --- Reading, inside a run's transaction or on its own.
  // Snapshots whose local time lies in [from, to], in order.
  HistoryFault SnapshotsTaken(const LocalTime& from, const LocalTime& to,
                              std::vector<SnapshotRecord>& snapshots);
  // Snapshots with ids in [from, to], in order.
  HistoryFault Snapshots(std::int64_t from, std::int64_t to,
                         std::vector<SnapshotRecord>& snapshots);
  // The baseline of a period that starts at `start` (nothing when the history is empty).
  HistoryFault FindBaseline(const LocalTime& start, std::optional<PeriodBaseline>& baseline);
  // Every user's rows from its row at `baseline` (the last at or before it) to `end`, in
  // snapshot order, user by user in id order; users with no row up to `end` are not given.
  using UserSeriesVisitor =
      std::function<void(const HistoryUser& user, std::span<const UserSeriesRow> rows)>;
  HistoryFault ForEachUserSeries(std::int64_t baseline, std::int64_t end,
                                 const UserSeriesVisitor& visit);
  // The same for the message areas, area by area.
  using AreaSeriesVisitor = std::function<void(int area, std::span<const AreaSeriesRow> rows)>;
  HistoryFault ForEachAreaSeries(std::int64_t baseline, std::int64_t end,
                                 const AreaSeriesVisitor& visit);
  HistoryFault Users(std::vector<HistoryUser>& users);

  // The database's own integrity check: the problems it names, none when all is well.
  HistoryFault Check(std::vector<std::string>& problems);

 private:
  SqliteHistory(std::string path, sqlite3* db, Clock& clock);
  HistoryFault Fault(int code) const;
  HistoryFault Execute(std::string_view sql);
  HistoryFault Prepare(sqlite3_stmt*& statement, std::string_view sql);
  HistoryFault PrepareSchema(Mode mode);
  static int WaitWhileBusy(void* self, int attempts);
  // One row of a state table: its key and its entries.
  int WriteRow(sqlite3_stmt* statement, std::int64_t key, std::span<const std::uint8_t> bytes);
  // Gives the entries of one row of a state table as it stands in the file (none when there
  // is no such row); false on a failure, kept in state_error_.
  using RowVisitor = std::function<void(std::span<const std::uint8_t> entries)>;
  bool ReadRow(sqlite3_stmt* statement, std::size_t chunk, const RowVisitor& take);
  void KeepApart(const FingerprintChange& change);
  // A row of user_fingerprints with the fingerprints kept apart put in, decoded.
  bool ReadFingerprints(std::size_t chunk, std::vector<std::uint64_t>& fingerprints);

  std::string path_;
  sqlite3* db_;
  Clock& clock_;
  int waited_ms_ = 0;
  std::int64_t snapshot_ = 0;  // the snapshot being written
  int id_error_ = 0;           // the first failure of IdOf
  sqlite3_stmt* find_user_ = nullptr;
  sqlite3_stmt* add_user_ = nullptr;
  bool full_due_ = false;
  int state_error_ = 0;  // the first failure of reading the state
  std::size_t position_count_ = 0;
  std::size_t id_limit_ = 1;
  std::size_t fingerprint_rows_ = 0;  // the rows of user_fingerprints
  // fingerprint_changes by row of user_fingerprints, in the order they were written: newer
  // than user_fingerprints, and the last of a user holds.
  std::vector<std::vector<FingerprintChange>> logged_;
  std::size_t logged_entries_ = 0;  // all of its entries
  // The row of each state table read last, and for the fingerprints all of them once the
  // detector asks out of order (a user file sorted anew).
  sqlite3_stmt* position_row_ = nullptr;
  sqlite3_stmt* fingerprint_row_ = nullptr;
  std::size_t position_chunk_ = static_cast<std::size_t>(-1);
  std::vector<PositionMark> position_marks_;
  std::size_t fingerprint_chunk_ = static_cast<std::size_t>(-1);
  std::vector<std::uint64_t> fingerprints_;
  std::size_t fingerprint_reads_ = 0;
  bool all_fingerprints_ = false;
  // What a row too short gives: one entry of nothing.
  const PositionMark no_mark_[1] = {};
  const std::uint64_t no_fingerprint_[1] = {kNotPresent};
};

}  // namespace tly
