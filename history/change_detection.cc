#include "history/change_detection.h"

#include <algorithm>
#include <array>
#include <bit>
#include <span>

#include "common/little_endian.h"

namespace tly {
namespace {

// Each word of the record goes through a multiply of its own and the products are summed, each
// turned by a different amount: the multiplies do not wait for one another as a chain of them
// would, and the hash lies on the path of every record. A change of one word always changes
// the sum (the product of an odd number is a bijection of the word); splitmix64's finish then
// spreads it over all the bits. The fingerprints only tell whether something changed since
// the last run, but they are kept in the history: the function stays as it is.
constexpr std::array<std::uint64_t, 9> kMultipliers = {
    0x9E3779B97F4A7C15u, 0xBF58476D1CE4E5B9u, 0x94D049BB133111EBu,
    0xC2B2AE3D27D4EB4Fu, 0x165667B19E3779F9u, 0xD6E8FEB86659FD93u,
    0xFF51AFD7ED558CCDu, 0xC4CEB9FE1A85EC53u, 0x87C37B91114253D5u};
constexpr std::array<int, 9> kTurns = {0, 9, 19, 27, 37, 45, 53, 13, 31};

template <int kLane>
std::uint64_t Lane(std::uint64_t word) {
  constexpr std::uint64_t seed = kMultipliers[(kLane + 4) % 9] >> 7;
  return std::rotl((word ^ seed) * kMultipliers[kLane], kTurns[kLane]);
}

std::uint64_t Finish(std::uint64_t h) {
  h ^= h >> 30;
  h *= 0xBF58476D1CE4E5B9u;
  h ^= h >> 27;
  h *= 0x94D049BB133111EBu;
  return h ^ (h >> 31);
}

// The bytes of a word that hold a counted string's length byte and its text, when the field's
// length byte stands at byte `first` of the word and the text is `length` long: the bytes
// behind the text mean nothing and do not count.
constexpr std::uint64_t TextMask(int first, int length, int word_start) {
  const int valid = std::clamp(first + 1 + length - word_start, 0, 8);
  return valid == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * valid)) - 1;
}

constexpr int kNameWords = 5;  // bytes 0 to 31 in four, 32 to 35 in the last
constexpr std::uint64_t kLow6 = 0x0000FFFFFFFFFFFFu;

// The masks of the name's five words for each length, the length byte itself left out.
constexpr auto kNameMasks = [] {
  std::array<std::array<std::uint64_t, kNameWords>, 36> masks{};
  for (int length = 0; length <= 35; ++length) {
    for (int w = 0; w < kNameWords; ++w) masks[length][w] = TextMask(0, length, 8 * w);
    masks[length][0] &= ~std::uint64_t{0xFF};
  }
  return masks;
}();

// The masks of bytes 104 to 111 and 112 to 118 for each length of the time (0 to 5) and the
// date (0 to 8), their length bytes (104, 110) left out.
constexpr auto kWhenMasks = [] {
  std::array<std::array<std::array<std::uint64_t, 2>, 9>, 6> masks{};
  for (int time = 0; time <= 5; ++time) {
    for (int date = 0; date <= 8; ++date) {
      masks[time][date][0] = ((TextMask(0, time, 0) & kLow6) | (TextMask(6, date, 0) & ~kLow6)) &
                             ~std::uint64_t{0xFF} & ~(std::uint64_t{0xFF} << 48);
      masks[time][date][1] = TextMask(6, date, 8) & 0x00FFFFFFFFFFFFFFu;
    }
  }
  return masks;
}();

}  // namespace

// Whole fields a word at a time, each word masked to the bytes that hold something: the name
// (36 bytes from 0), the last call's time and date and the deleted flag (104 to 119), the
// counts (128 to 143, without the unused 130 and 131). A length byte above its field's
// capacity counts as the capacity, as the record's reader takes it.
namespace {

// Inside the loop over the records a call each would cost a fifth of the work.
[[gnu::always_inline]] inline RecordHashes Hashes(const UserRecord& user) {
  using Layout = UserRecordLayout;
  static_assert(Layout::UserName.offset == 0 && Layout::LastCallTime.offset == 104 &&
                Layout::LastCallDate.offset == 110 && Layout::StatusFlags == 119 &&
                Layout::PostedCount == 128 && Layout::DownloadedKb == 142);
  const std::span<const std::uint8_t> r = user.Bytes();

  // The name: its length (in place of its length byte) and its text.
  const std::size_t name_length = user.UserName().size();
  const auto& name_masks = kNameMasks[name_length];
  // Bytes 32 to 35, the end of the field, and nothing past it.
  const std::uint64_t end = static_cast<std::uint32_t>(GetS32(r, 32));
  const std::uint64_t name =
      Lane<0>((GetU64(r, 0) & name_masks[0]) | name_length) +
      Lane<1>(GetU64(r, 8) & name_masks[1]) + Lane<2>(GetU64(r, 16) & name_masks[2]) +
      Lane<3>(GetU64(r, 24) & name_masks[3]) + Lane<4>(end & name_masks[kNameWords - 1]);

  // The time (104: length, 105 to 109: text), the date (110: length, 111 to 118: text) and
  // the flag (119) in two words: 104 to 111 and 112 to 119.
  const std::size_t time_length = user.LastCallTime().size();
  const std::size_t date_length = user.LastCallDate().size();
  const auto& when_masks = kWhenMasks[time_length][date_length];
  const std::uint64_t first = (GetU64(r, 104) & when_masks[0]) | time_length | date_length << 48;
  const std::uint64_t second =
      (GetU64(r, 112) & when_masks[1]) |
      std::uint64_t{static_cast<std::uint8_t>(r[Layout::StatusFlags] & Layout::kDeletedFlag)} << 56;

  const std::uint64_t all =
      name + Lane<5>(first) + Lane<6>(second) +
      Lane<7>(GetU64(r, 128) & ~(std::uint64_t{0xFFFF} << 16)) +  // not 130, 131
      Lane<8>(GetU64(r, 136));
  const std::uint64_t fingerprint = Finish(all ^ 0x66696E6765727072u);  // "fingerpr"
  return {Finish(name), fingerprint == kNotPresent ? 1 : fingerprint};
}

}  // namespace

RecordHashes HashRecord(const UserRecord& user) { return Hashes(user); }

[[gnu::always_inline]] inline std::uint32_t ChangeDetector::IdAt(std::size_t position,
                                                                 std::uint64_t hash,
                                                                 std::string_view name) {
  if (position < recorded_positions_) {
    const PositionMark mark = RecordedMark(position);
    if (mark.user_id != 0 && mark.name_hash == hash) return mark.user_id;
  }
  const PositionMark mark{hash, ids_.IdOf(name)};
  changed_marks_.push_back({position, mark});
  return mark.user_id;
}

[[gnu::always_inline]] inline PositionMark ChangeDetector::RecordedMark(
    std::size_t position) const {
  if (position - marks_from_ >= marks_.size()) {
    marks_ = state_.MarksFrom(position);
    marks_from_ = position;
  }
  return marks_[position - marks_from_];
}

[[gnu::always_inline]] inline std::uint64_t ChangeDetector::RecordedFingerprint(
    std::uint32_t id) const {
  if (id >= recorded_ids_) return kNotPresent;
  if (id - fingerprints_from_ >= fingerprints_.size()) {
    fingerprints_ = state_.FingerprintsFrom(id);
    fingerprints_from_ = id;
  }
  return fingerprints_[id - fingerprints_from_];
}

void ChangeDetector::Start() {
  if (started_) return;
  recorded_positions_ = state_.PositionCount();
  recorded_ids_ = std::max<std::size_t>(state_.IdLimit(), 1);
  started_ = true;
}

void ChangeDetector::Take(std::size_t position, const UserRecord& record) {
  Start();
  const RecordHashes hashes = Hashes(record);
  const std::uint32_t id = IdAt(position, hashes.name, record.UserName());
  if (id >= met_.size()) {
    // At first as many as the history knows: most runs meet no new user.
    const std::size_t size = std::max<std::size_t>({id + 1, met_.size() * 2, recorded_ids_});
    met_.resize(size);
  }
  if (position >= records_.size()) {
    records_.resize(
        std::max<std::size_t>({position + 1, records_.size() * 2, recorded_positions_}));
  }

  const bool deleted = record.Deleted();
  // A later record of the same name is the user only when the ones before were all deleted
  // and it is not.
  if (met_[id] == 1 || (met_[id] == 2 && deleted)) return;
  // The change an earlier deleted record of this name made, if any: this record's replaces it.
  std::size_t earlier = changes_.size();
  if (met_[id] == 2) {
    if (const auto found = deleted_change_.find(id); found != deleted_change_.end()) {
      earlier = found->second;
      deleted_change_.erase(found);
    }
  }
  met_[id] = deleted ? 2 : 1;
  records_[position] = deleted ? kChosen | kDeletedRecord : kChosen;
  if (every_user_ || hashes.fingerprint != RecordedFingerprint(id)) {
    const UserCounters counters = UserCounters::Of(record);
    if (earlier < changes_.size()) {
      changes_[earlier].counters = counters;
      change_fingerprints_[earlier] = hashes.fingerprint;
      return;
    }
    if (deleted) deleted_change_[id] = changes_.size();
    changes_.push_back({id, counters});
    change_fingerprints_.push_back(hashes.fingerprint);
  } else if (earlier < changes_.size()) {
    // The user is this record, as recorded.
    changes_[earlier].user_id = 0;
  }
}

std::vector<UserChange> ChangeDetector::Finish(std::size_t record_count) {
  Start();
  position_count_ = record_count;
  // In the order of the records, for the store and UserAt, however the records came.
  std::stable_sort(
      changed_marks_.begin(), changed_marks_.end(),
      [](const MarkChange& a, const MarkChange& b) { return a.position < b.position; });
  std::vector<UserChange> changes;
  changes.reserve(changes_.size());
  for (std::size_t i = 0; i < changes_.size(); ++i) {
    const UserChange& change = changes_[i];
    if (change.user_id == 0) continue;
    changed_fingerprints_.push_back({change.user_id, change_fingerprints_[i]});
    changes.push_back(change);
  }
  for (std::uint32_t id = 1; id < recorded_ids_; ++id) {
    const bool met = id < met_.size() && met_[id] != 0;
    if (met || (!every_user_ && RecordedFingerprint(id) == kNotPresent)) continue;
    changed_fingerprints_.push_back({id, kNotPresent});
    changes.push_back({id, UserCounters::Absent()});
  }
  changes_.clear();
  change_fingerprints_.clear();
  deleted_change_.clear();
  return changes;
}

std::uint32_t ChangeDetector::UserAt(std::size_t position) const {
  if (position >= position_count_ || position >= records_.size() ||
      (records_[position] & kChosen) == 0) {
    return 0;
  }
  std::uint32_t id = 0;
  const auto changed =
      std::lower_bound(changed_marks_.begin(), changed_marks_.end(), position,
                       [](const MarkChange& c, std::size_t p) { return c.position < p; });
  if (changed != changed_marks_.end() && changed->position == position) {
    id = changed->mark.user_id;
  } else if (position < recorded_positions_) {
    id = RecordedMark(position).user_id;
  }
  if (id >= met_.size()) return 0;
  return met_[id] == 2 || (met_[id] == 1 && (records_[position] & kDeletedRecord) == 0) ? id : 0;
}

void MemoryState::Apply(const ChangeDetector& run) {
  positions.resize(run.PositionCount());
  for (const MarkChange& change : run.ChangedMarks()) {
    if (change.position < positions.size()) positions[change.position] = change.mark;
  }
  for (const FingerprintChange& change : run.ChangedFingerprints()) {
    if (change.id >= user_fingerprints.size()) user_fingerprints.resize(change.id + 1, kNotPresent);
    user_fingerprints[change.id] = change.fingerprint;
  }
}

}  // namespace tly
