#include "history/change_detection.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <span>

namespace tly {
namespace {

// A word-at-a-time mix with splitmix64's finish. The fingerprints only tell whether something
// changed since the last run: they are kept in the history, so the function stays as it is.
constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15u;

std::uint64_t Mix(std::uint64_t h, std::uint64_t word) {
  h = (h ^ word) * kMultiplier;
  return h ^ (h >> 29);
}

std::uint64_t Finish(std::uint64_t h) {
  h ^= h >> 30;
  h *= 0xBF58476D1CE4E5B9u;
  h ^= h >> 27;
  h *= 0x94D049BB133111EBu;
  return h ^ (h >> 31);
}

// The 8 bytes at `at` as one word, least significant first: one load on a little-endian
// machine.
std::uint64_t Word(std::span<const std::uint8_t> bytes, std::size_t at) {
  std::uint64_t word = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&word, bytes.data() + at, sizeof word);
  } else {
    for (int i = 0; i < 8; ++i) word |= std::uint64_t{bytes[at + i]} << (8 * i);
  }
  return word;
}

// The bytes of a word that hold a counted string's length byte and its text, when the field's
// length byte stands at byte `first` of the word and the text is `length` long: the bytes
// behind the text mean nothing and do not count.
std::uint64_t TextMask(int first, int length, int word_start) {
  const int valid = std::clamp(first + 1 + length - word_start, 0, 8);
  return valid == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * valid)) - 1;
}

}  // namespace

// Whole fields a word at a time, each word masked to the bytes that hold something: the name
// (36 bytes from 0), the last call's time and date and the deleted flag (104 to 119), the
// counts (128 to 143, without the unused 130 and 131). A length byte above its field's
// capacity counts as the capacity, as the record's reader takes it.
RecordHashes HashRecord(const UserRecord& user) {
  using Layout = UserRecordLayout;
  static_assert(Layout::UserName.offset == 0 && Layout::LastCallTime.offset == 104 &&
                Layout::LastCallDate.offset == 110 && Layout::StatusFlags == 119 &&
                Layout::PostedCount == 128 && Layout::DownloadedKb == 142);
  const std::span<const std::uint8_t> r = user.Bytes();

  const int name_length = static_cast<int>(user.UserName().size());
  std::uint64_t name = 0x6E616D65u;
  for (int at = 0; at < 32; at += 8) {
    std::uint64_t word = Word(r, static_cast<std::size_t>(at)) & TextMask(0, name_length, at);
    if (at == 0) word = (word & ~std::uint64_t{0xFF}) | static_cast<std::uint64_t>(name_length);
    name = Mix(name, word);
  }
  std::uint64_t end = 0;  // bytes 32 to 35, the end of the field
  for (int i = 0; i < 4; ++i) end |= std::uint64_t{r[32 + i]} << (8 * i);
  name = Finish(Mix(name, end & TextMask(0, name_length, 32)));

  // The time (104: length, 105 to 109: text), the date (110: length, 111 to 118: text) and
  // the flag (119) in two words: 104 to 111 and 112 to 119.
  const auto time_length = static_cast<std::uint64_t>(user.LastCallTime().size());
  const auto date_length = static_cast<int>(user.LastCallDate().size());
  constexpr std::uint64_t kLow6 = 0x0000FFFFFFFFFFFFu;
  std::uint64_t first = Word(r, 104) & ((TextMask(0, static_cast<int>(time_length), 0) & kLow6) |
                                        (TextMask(6, date_length, 0) & ~kLow6));
  first = (first & ~std::uint64_t{0xFF} & ~(std::uint64_t{0xFF} << 48)) | time_length |
          static_cast<std::uint64_t>(date_length) << 48;
  std::uint64_t second = Word(r, 112) & TextMask(6, date_length, 8) & 0x00FFFFFFFFFFFFFFu;
  second |= std::uint64_t{static_cast<std::uint8_t>(r[Layout::StatusFlags] & Layout::kDeletedFlag)}
            << 56;

  std::uint64_t h = Mix(name, first);
  h = Mix(h, second);
  h = Mix(h, Word(r, 128) & ~(std::uint64_t{0xFFFF} << 16));  // 130 and 131 are not read
  h = Finish(Mix(h, Word(r, 136)));
  return {name, h == kNotPresent ? 1 : h};
}

std::uint32_t ChangeDetector::IdAt(std::size_t position, std::uint64_t hash,
                                   std::string_view name) {
  if (position >= state_.positions.size()) state_.positions.resize(position + 1);
  PositionMark& mark = state_.positions[position];
  if (mark.user_id != 0 && mark.name_hash == hash) return mark.user_id;
  mark = {hash, ids_.IdOf(name)};
  changed_positions_.push_back(position);
  return mark.user_id;
}

void ChangeDetector::Take(std::size_t position, const UserRecord& record) {
  const RecordHashes hashes = HashRecord(record);
  const std::uint32_t id = IdAt(position, hashes.name, record.UserName());
  if (id >= met_.size()) {
    // At first as many as the history knows: most runs meet no new user.
    const std::size_t size =
        std::max<std::size_t>({id + 1, met_.size() * 2, state_.user_fingerprints.size()});
    met_.resize(size);
    chosen_position_.resize(size);
    change_index_.resize(size);
    fingerprints_.resize(size);
  }
  if (id >= state_.user_fingerprints.size()) state_.user_fingerprints.resize(id + 1, kNotPresent);

  const bool deleted = record.Deleted();
  // A later record of the same name is the user only when the ones before were all deleted
  // and it is not.
  if (met_[id] == 1 || (met_[id] == 2 && deleted)) return;
  met_[id] = deleted ? 2 : 1;
  chosen_position_[id] = static_cast<std::uint32_t>(position);
  const std::uint64_t fingerprint = hashes.fingerprint;
  fingerprints_[id] = fingerprint;
  if (fingerprint != state_.user_fingerprints[id]) {
    Record(id, UserCounters::Of(record), fingerprint);
  } else if (change_index_[id] != 0) {
    // An earlier deleted record of this name had changed, but the user is this one, as
    // recorded.
    changes_[change_index_[id] - 1].user_id = 0;
    change_index_[id] = 0;
  }
}

void ChangeDetector::Record(std::uint32_t id, const UserCounters& counters,
                            std::uint64_t fingerprint) {
  fingerprints_[id] = fingerprint;
  if (change_index_[id] != 0) {
    changes_[change_index_[id] - 1].counters = counters;
    return;
  }
  changes_.push_back({id, counters});
  change_index_[id] = static_cast<std::uint32_t>(changes_.size());
}

std::vector<UserChange> ChangeDetector::Finish(std::size_t record_count) {
  if (state_.positions.size() > record_count) state_.positions.resize(record_count);
  std::vector<UserChange> changes;
  changes.reserve(changes_.size());
  for (const UserChange& change : changes_) {
    if (change.user_id == 0) continue;
    state_.user_fingerprints[change.user_id] = fingerprints_[change.user_id];
    changed_users_.push_back(change.user_id);
    changes.push_back(change);
  }
  for (std::uint32_t id = 1; id < state_.user_fingerprints.size(); ++id) {
    const bool met = id < met_.size() && met_[id] != 0;
    if (met || state_.user_fingerprints[id] == kNotPresent) continue;
    state_.user_fingerprints[id] = kNotPresent;
    changed_users_.push_back(id);
    changes.push_back({id, UserCounters::Absent()});
  }
  changes_.clear();
  return changes;
}

std::uint32_t ChangeDetector::UserAt(std::size_t position) const {
  if (position >= state_.positions.size()) return 0;
  const std::uint32_t id = state_.positions[position].user_id;
  return id < met_.size() && met_[id] != 0 && chosen_position_[id] == position ? id : 0;
}

}  // namespace tly
