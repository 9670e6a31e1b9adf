#pragma once
// Which users changed since the last snapshot, found without reading the history's rows:
// the history remembers, for each record of the user file, whose name stood there, and for
// each user a fingerprint of the counters it last recorded. A run compares each record with
// these, so only the users that changed cost a row, a lookup or a write.

#include <cstdint>
#include <string_view>
#include <vector>

#include "common/ra_records.h"
#include "history/snapshot.h"

namespace tly {

// The user at one record position: the name's hash, to know the name is the same one, and the
// user's id in the history. Id 0: no record there.
struct PositionMark {
  std::uint64_t name_hash = 0;
  std::uint32_t user_id = 0;

  bool operator==(const PositionMark&) const = default;
};

// A fingerprint of counters no record has: the user is not in the user file (or never was).
inline constexpr std::uint64_t kNotPresent = 0;

// What the history remembers between runs. Ids start at 1; user_fingerprints[id] is the
// fingerprint of what the history last recorded for that user (index 0 is unused).
struct RecordedState {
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
// new account as the user.
class ChangeDetector {
 public:
  ChangeDetector(RecordedState& state, UserIds& ids) : state_(state), ids_(ids) {}

  // For a full snapshot: every user counts as changed, those gone from the user file too.
  void RecordEveryUser() { every_user_ = true; }

  void Take(std::size_t position, const UserRecord& record);

  // The changed users, and the users of the last snapshot that are in the user file no more
  // (recorded as absent). Brings the state up to date, listing what it changed.
  std::vector<UserChange> Finish(std::size_t record_count);

  // What Finish changed in the state, for the store to write back.
  const std::vector<std::size_t>& ChangedPositions() const { return changed_positions_; }
  const std::vector<std::uint32_t>& ChangedUsers() const { return changed_users_; }

  // The user of each record position after Take: 0 where a record's name belongs to an
  // earlier record's user (a second record of one name).
  std::uint32_t UserAt(std::size_t position) const;

 private:
  std::uint32_t IdAt(std::size_t position, std::uint64_t name_hash, std::string_view name);
  void Record(std::uint32_t id, const UserCounters& counters, std::uint64_t fingerprint);

  RecordedState& state_;
  UserIds& ids_;
  bool every_user_ = false;
  // By id, for this run: 0 not met yet, 1 met on a record that is not deleted, 2 met only on
  // deleted ones so far.
  std::vector<std::uint8_t> met_;
  std::vector<std::uint32_t> chosen_position_;  // by id: the record that is the user
  std::vector<std::uint32_t> change_index_;     // by id: its entry in changes_ plus 1, or 0
  std::vector<UserChange> changes_;
  std::vector<std::uint64_t> change_fingerprints_;  // by entry of changes_: its fingerprint
  std::vector<std::size_t> changed_positions_;
  std::vector<std::uint32_t> changed_users_;
};

}  // namespace tly
