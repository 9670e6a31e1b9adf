#include "history/change_detection.h"

#include <algorithm>
#include <cstring>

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

// The text's bytes in little-endian words, the last one padded with zeros.
std::uint64_t MixText(std::uint64_t h, std::string_view text) {
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word = 0;
    for (int b = 0; b < 8; ++b) {
      word |= std::uint64_t{static_cast<std::uint8_t>(text[i + b])} << (8 * b);
    }
    h = Mix(h, word);
  }
  std::uint64_t last = text.size();  // the length keeps "ab" apart from "ab\0"
  for (int b = 0; i + b < text.size(); ++b) {
    last |= std::uint64_t{static_cast<std::uint8_t>(text[i + b])} << (8 * (b + 1));
  }
  return Mix(h, last);
}

}  // namespace

std::uint64_t NameHash(std::string_view name) { return Finish(MixText(0x6E616D65u, name)); }

std::uint64_t Fingerprint(const UserCounters& c) {
  std::uint64_t h = 0x636F756Eu;
  h = Mix(h, std::uint64_t{c.uploaded_kb} | std::uint64_t{c.downloaded_kb} << 16 |
                 std::uint64_t{c.uploads} << 32 | std::uint64_t{c.downloads} << 48);
  h = Mix(h, std::uint64_t{c.calls} | std::uint64_t{c.posted} << 16 |
                 std::uint64_t{c.security_level} << 32 | std::uint64_t{c.deleted} << 48 |
                 std::uint64_t{c.absent} << 49);
  h = MixText(h, c.last_call_date.View());
  h = Finish(MixText(h, c.last_call_time.View()));
  return h == kNotPresent ? 1 : h;
}

std::uint32_t ChangeDetector::IdAt(std::size_t position, std::string_view name) {
  if (position >= state_.positions.size()) state_.positions.resize(position + 1);
  PositionMark& mark = state_.positions[position];
  const std::uint64_t hash = NameHash(name);
  if (mark.user_id != 0 && mark.name_hash == hash) return mark.user_id;
  mark = {hash, ids_.IdOf(name)};
  changed_positions_.push_back(position);
  return mark.user_id;
}

void ChangeDetector::Take(std::size_t position, const UserRecord& record) {
  const std::uint32_t id = IdAt(position, record.UserName());
  if (id >= met_.size()) {
    const std::size_t size = std::max<std::size_t>(id + 1, met_.size() * 2);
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
  const UserCounters counters = UserCounters::Of(record);
  const std::uint64_t fingerprint = Fingerprint(counters);
  fingerprints_[id] = fingerprint;
  if (fingerprint != state_.user_fingerprints[id]) {
    Record(id, counters, fingerprint);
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
