#pragma once
// Which users changed since the last snapshot, found without reading the history's rows:
// the history remembers, for each record of the user file, whose name stood there, and for
// each user a fingerprint of the counters it last recorded. A run compares each record with
// these, so only the users that changed cost a row, a lookup or a write.

#include <cstdint>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/ra_records.h"
#include "history/snapshot.h"

namespace tly {

// The user at one record position: the name's hash, to know the name is the same one, and the
// user's id in the history. Id 0: no record there.
// Packed to 12 bytes: there is one for every record of the user file, and each page of
// memory the run touches first costs it more than reading the page.
#pragma pack(push, 4)
struct PositionMark {
  std::uint64_t name_hash = 0;
  std::uint32_t user_id = 0;

  bool operator==(const PositionMark&) const = default;
};
#pragma pack(pop)
static_assert(sizeof(PositionMark) == 12);

// A fingerprint of counters no record has: the user is not in the user file (or never was).
inline constexpr std::uint64_t kNotPresent = 0;

// What the history remembers of the last run, as a run asks for it: the mark of each record
// of the user file, in the order of the records, and the fingerprint of what it last recorded
// for each user (ids start at 1). A run asks in order, so the store may read it a row at a time
// rather than all of it first.
class RecordedState {
 public:
  virtual ~RecordedState() = default;
  virtual std::size_t PositionCount() = 0;
  // The marks of the records from `position` on (< PositionCount()), as many as the store has
  // at hand, at least one; valid until the next call.
  virtual std::span<const PositionMark> MarksFrom(std::size_t position) = 0;
  // One more than the greatest id with a fingerprint.
  virtual std::size_t IdLimit() = 0;
  // The fingerprints from `id` on (0 < id < IdLimit()), in the same way.
  virtual std::span<const std::uint64_t> FingerprintsFrom(std::uint32_t id) = 0;
};

// A record position whose mark a run changed.
struct MarkChange {
  std::size_t position = 0;
  PositionMark mark;
};

// A user whose fingerprint a run changed.
struct FingerprintChange {
  std::uint32_t id = 0;
  std::uint64_t fingerprint = kNotPresent;
};

class ChangeDetector;

// The state held in memory, brought up to date by each run's changes.
class MemoryState : public RecordedState {
 public:
  std::size_t PositionCount() override { return positions.size(); }
  std::span<const PositionMark> MarksFrom(std::size_t position) override {
    return std::span<const PositionMark>(positions).subspan(position);
  }
  std::size_t IdLimit() override { return user_fingerprints.size(); }
  std::span<const std::uint64_t> FingerprintsFrom(std::uint32_t id) override {
    return std::span<const std::uint64_t>(user_fingerprints).subspan(id);
  }
  void Apply(const ChangeDetector& run);

  std::vector<PositionMark> positions;
  std::vector<std::uint64_t> user_fingerprints{kNotPresent};
};

// A record's name, and all the record holds that the history keeps (UserCounters), each as a
// 64-bit hash: the same values give the same hashes, whatever bytes stand behind a text.
struct RecordHashes {
  std::uint64_t name = 0;
  std::uint64_t fingerprint = 0;  // never kNotPresent
};
RecordHashes HashRecord(const UserRecord& user);

// Gives the history's id of a name, adding the name when it is new. The store answers it.
class UserIds {
 public:
  virtual ~UserIds() = default;
  virtual std::uint32_t IdOf(std::string_view name) = 0;
};

// One user whose counters changed, in the order the ids were first met.
struct UserChange {
  std::uint32_t user_id = 0;
  UserCounters counters;
};

// Goes through one run's user file, record by record, and collects what changed. A name that
// stands on more than one record is the user of its first record that is not deleted, or of
// its first record when all are: a deleted account whose name was taken again leaves the
// new account as the user. The state is only read; what the run changes of it is kept apart,
// for the store to write.
class ChangeDetector {
 public:
  ChangeDetector(RecordedState& state, UserIds& ids) : state_(state), ids_(ids) {}

  // For a full snapshot: every user counts as changed, those gone from the user file too.
  void RecordEveryUser() { every_user_ = true; }

  // Quickest in the order of the records: the state is read a row at a time.
  void Take(std::size_t position, const UserRecord& record);

  // The changed users, and the users of the last snapshot that are in the user file no more
  // (recorded as absent).
  std::vector<UserChange> Finish(std::size_t record_count);

  // What the run changed of the state, after Finish: the user file's records, the marks that
  // changed (in the order of the records) and the fingerprints that did.
  std::size_t PositionCount() const { return position_count_; }
  const std::vector<MarkChange>& ChangedMarks() const { return changed_marks_; }
  const std::vector<FingerprintChange>& ChangedFingerprints() const {
    return changed_fingerprints_;
  }

  // The user of each record position after Take: 0 where a record's name belongs to an
  // earlier record's user (a second record of one name).
  std::uint32_t UserAt(std::size_t position) const;

 private:
  // How large the state is, taken when the first record comes (the store reads it first).
  void Start();
  std::uint32_t IdAt(std::size_t position, std::uint64_t name_hash, std::string_view name);
  // What the state holds, through the rows the store has at hand.
  PositionMark RecordedMark(std::size_t position) const;
  std::uint64_t RecordedFingerprint(std::uint32_t id) const;

  RecordedState& state_;
  UserIds& ids_;
  bool every_user_ = false;
  bool started_ = false;
  std::size_t recorded_positions_ = 0;  // the state's, at the first record
  std::size_t recorded_ids_ = 0;
  std::size_t position_count_ = 0;
  // By id, for this run: 0 not met yet, 1 met on a record that is not deleted, 2 met only on
  // deleted ones so far.
  std::vector<std::uint8_t> met_;
  // By record, for UserAt: the records that were their user when they came, and the deleted
  // ones. A deleted record stays marked when a later live one of its name takes over, so the
  // user is the marked record that is live or, when its user has only deleted ones, the one
  // marked: a byte a record instead of a position a user.
  static constexpr std::uint8_t kChosen = 1, kDeletedRecord = 2;
  std::vector<std::uint8_t> records_;
  // By id, for a user met so far only on deleted records, one of which changed: its entry in
  // changes_. Few users are: a table by id would cost more memory than all of them.
  std::unordered_map<std::uint32_t, std::size_t> deleted_change_;
  std::vector<UserChange> changes_;
  std::vector<std::uint64_t> change_fingerprints_;  // by entry of changes_: its fingerprint
  std::vector<MarkChange> changed_marks_;
  std::vector<FingerprintChange> changed_fingerprints_;
  mutable std::span<const PositionMark> marks_;  // from position marks_from_
  mutable std::size_t marks_from_ = 0;
  mutable std::span<const std::uint64_t> fingerprints_;  // from id fingerprints_from_
  mutable std::size_t fingerprints_from_ = 0;
};

}  // namespace tly
