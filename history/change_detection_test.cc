#include "history/change_detection.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/board_fixture.h"

namespace tly {
namespace {

// Ids as the store gives them: 1, 2, ... in the order names are first asked for.
class CountingIds : public UserIds {
 public:
  std::uint32_t IdOf(std::string_view name) override {
    ++lookups;
    auto [it, added] = ids.emplace(std::string(name), static_cast<std::uint32_t>(ids.size() + 1));
    return it->second;
  }
  std::map<std::string, std::uint32_t> ids;
  int lookups = 0;
};

fixture::BoardUser User(std::string name, std::uint16_t calls, std::uint8_t flags = 0) {
  return {.UserName = std::move(name), .StatusFlags = flags, .CallCount = calls};
}

// One run over a user file: the changes, as "name:calls" ("name:gone" for an absent user,
// "name:calls:deleted" for a deleted one), in the detector's order.
struct Detected {
  std::vector<std::string> changes;
  int lookups = 0;
};

Detected Detect(MemoryState& state, CountingIds& ids, const std::vector<fixture::BoardUser>& users,
                bool every_user = false) {
  const int lookups_before = ids.lookups;
  ChangeDetector detector(state, ids);
  if (every_user) detector.RecordEveryUser();
  std::vector<std::vector<std::uint8_t>> records;
  for (const fixture::BoardUser& u : users) records.push_back(fixture::EncodeUser(u));
  for (std::size_t p = 0; p < records.size(); ++p) detector.Take(p, UserRecord(records[p]));
  Detected run;
  std::map<std::uint32_t, std::string> names;
  for (const auto& [name, id] : ids.ids) names[id] = name;
  const std::vector<UserChange> changes = detector.Finish(records.size());
  state.Apply(detector);
  for (const UserChange& change : changes) {
    const UserCounters& c = change.counters;
    run.changes.push_back(names[change.user_id] + ":" +
                          (c.absent ? "gone" : std::to_string(c.calls)) +
                          (c.deleted ? ":deleted" : ""));
  }
  run.lookups = ids.lookups - lookups_before;
  return run;
}

using Changes = std::vector<std::string>;

TEST(ChangeDetector, OnlyWhatChangedSinceTheLastRun) {
  MemoryState state;
  CountingIds ids;
  EXPECT_EQ(Detect(state, ids, {User("Ann", 1), User("Bob", 2), User("Cy", 3)}).changes,
            (Changes{"Ann:1", "Bob:2", "Cy:3"}));

  const Detected same = Detect(state, ids, {User("Ann", 1), User("Bob", 2), User("Cy", 3)});
  EXPECT_EQ(same.changes, Changes{});
  EXPECT_EQ(same.lookups, 0) << "a name on its old record is known without asking the store";

  EXPECT_EQ(Detect(state, ids, {User("Ann", 1), User("Bob", 5), User("Cy", 3)}).changes,
            Changes{"Bob:5"});
  // A change of any counter the screens use, the deleted flag and the last call included.
  fixture::BoardUser called = User("Ann", 1);
  called.LastCallTime = "23:59";
  fixture::BoardUser posted = User("Cy", 3);
  posted.PostedCount = 1;
  EXPECT_EQ(Detect(state, ids, {called, User("Bob", 5, fixture::kDeleted), posted}).changes,
            (Changes{"Ann:1", "Bob:5:deleted", "Cy:3"}));
  // What the screens do not use is not a change.
  fixture::BoardUser today = called;
  today.DownloadedKbToday = 77;
  today.StatusFlags = fixture::kAnsi;
  EXPECT_EQ(Detect(state, ids, {today, User("Bob", 5, fixture::kDeleted), posted}).changes,
            Changes{});
}

// A full snapshot has every user, the unchanged and the gone ones too; the run after it only
// what changed since.
TEST(ChangeDetector, EveryUserWhenAskedFor) {
  MemoryState state;
  CountingIds ids;
  Detect(state, ids, {User("Ann", 1), User("Bob", 2), User("Cy", 3)});
  EXPECT_EQ(Detect(state, ids, {User("Ann", 1), User("Cy", 4)}).changes,
            (Changes{"Cy:4", "Bob:gone"}));
  EXPECT_EQ(Detect(state, ids, {User("Ann", 1), User("Cy", 4)}, true).changes,
            (Changes{"Ann:1", "Cy:4", "Bob:gone"}));
  EXPECT_EQ(Detect(state, ids, {User("Ann", 2), User("Cy", 4)}).changes, Changes{"Ann:2"});
}

// Only what the record's reader takes counts: not the bytes behind a text, not a length byte
// above its field's capacity, not the bytes and flags the history does not keep.
TEST(HashRecord, TheSameValuesGiveTheSameHashesWhateverElseTheRecordHolds) {
  fixture::BoardUser base = User("Ann Lee", 7);
  base.LastCallDate = "12-24-26";
  base.LastCallTime = "23:05";
  const std::vector<std::uint8_t> clean = fixture::EncodeUser(base);
  struct Case {
    std::string name;
    std::function<void(std::vector<std::uint8_t>&)> change;
    bool same_name;
    bool same_fingerprint;
  };
  const auto fill = [](std::size_t from, std::size_t to) {
    return [=](std::vector<std::uint8_t>& r) {
      for (std::size_t at = from; at < to; ++at) r[at] = 0x5A;
    };
  };
  const Case cases[] = {
      {"bytes behind the name", fill(8, 36), true, true},
      {"unread bytes and flags",
       [](auto& r) {
         r[130] = r[131] = 0x77;
         r[119] |= fixture::kAnsi;
         r[144] = r[145] = 0x11;  // today's kilobytes
         r[151] = fixture::kAvatar;
         for (std::size_t at = 36; at < 104; ++at) r[at] = 0x33;
       },
       true, true},
      {"the time cut to 3 characters", [](auto& r) { r[104] = 3; }, true, false},
      {"the name cut to 3 characters", [](auto& r) { r[0] = 3; }, false, false},
      {"another letter in the name", [](auto& r) { r[1] = 'E'; }, false, false},
      {"deleted", [](auto& r) { r[119] |= fixture::kDeleted; }, true, false},
      {"a call more", [](auto& r) { r[134] += 1; }, true, false},
      {"another date", [](auto& r) { r[118] = '7'; }, true, false},
  };
  const RecordHashes plain = HashRecord(UserRecord(clean));
  for (const Case& c : cases) {
    std::vector<std::uint8_t> record = clean;
    c.change(record);
    const RecordHashes changed = HashRecord(UserRecord(record));
    EXPECT_EQ(changed.name == plain.name, c.same_name) << c.name;
    EXPECT_EQ(changed.fingerprint == plain.fingerprint, c.same_fingerprint) << c.name;
  }
  // A length byte above the capacity reads as the capacity.
  std::vector<std::uint8_t> full = fixture::EncodeUser(User(std::string(35, 'x'), 7));
  std::vector<std::uint8_t> over = full;
  over[0] = 255;
  over[104] = 200;  // the time: "12:00" all the same
  EXPECT_EQ(HashRecord(UserRecord(over)).name, HashRecord(UserRecord(full)).name);
  EXPECT_EQ(HashRecord(UserRecord(over)).fingerprint, HashRecord(UserRecord(full)).fingerprint);
}

TEST(ChangeDetector, APackedUserFileMovesNamesWithoutChangingThem) {
  MemoryState state;
  CountingIds ids;
  Detect(state, ids, {User("Ann", 1), User("Bob", 2), User("Cy", 3), User("Di", 4)});
  // Bob's record is removed: the others move up a place, unchanged; Bob is gone.
  EXPECT_EQ(Detect(state, ids, {User("Ann", 1), User("Cy", 3), User("Di", 4)}).changes,
            Changes{"Bob:gone"});
  EXPECT_EQ(state.positions.size(), 3u);
  EXPECT_EQ(Detect(state, ids, {User("Ann", 1), User("Cy", 3), User("Di", 4)}).changes, Changes{});
  // The name comes back: the same user of the history, present again.
  EXPECT_EQ(
      Detect(state, ids, {User("Ann", 1), User("Cy", 3), User("Di", 4), User("Bob", 1)}).changes,
      Changes{"Bob:1"});
}

TEST(ChangeDetector, NamesAreComparedWholeAndExactly) {
  MemoryState state;
  CountingIds ids;
  EXPECT_EQ(Detect(state, ids, {User("Ann Lee", 1), User("ANN LEE", 2), User("Ann Le", 3)}).changes,
            (Changes{"Ann Lee:1", "ANN LEE:2", "Ann Le:3"}));
  EXPECT_EQ(ids.ids.size(), 3u);
}

TEST(ChangeDetector, ANameOnTwoRecordsIsItsFirstLiveRecord) {
  MemoryState state;
  CountingIds ids;
  // The old account, deleted, and the new one under the same name.
  EXPECT_EQ(
      Detect(state, ids, {User("Ann", 500, fixture::kDeleted), User("Bob", 2), User("Ann", 1)})
          .changes,
      (Changes{"Ann:1", "Bob:2"}));
  EXPECT_EQ(
      Detect(state, ids, {User("Ann", 500, fixture::kDeleted), User("Bob", 2), User("Ann", 1)})
          .changes,
      Changes{});
  // The deleted record changing is not the user changing.
  EXPECT_EQ(
      Detect(state, ids, {User("Ann", 501, fixture::kDeleted), User("Bob", 2), User("Ann", 1)})
          .changes,
      Changes{});
  // Two live records: the first is the user.
  EXPECT_EQ(
      Detect(state, ids,
             {User("Ann", 501, fixture::kDeleted), User("Bob", 2), User("Ann", 1), User("Ann", 9)})
          .changes,
      Changes{});
  // All deleted: the first.
  EXPECT_EQ(Detect(state, ids,
                   {User("Ann", 501, fixture::kDeleted), User("Bob", 2),
                    User("Ann", 1, fixture::kDeleted)})
                .changes,
            Changes{"Ann:501:deleted"});
}

TEST(ChangeDetector, UserAtNamesTheRecordThatIsTheUser) {
  MemoryState state;
  CountingIds ids;
  ChangeDetector detector(state, ids);
  const std::vector<fixture::BoardUser> users = {User("Ann", 5, fixture::kDeleted),
                                                 User("Bob", 2),
                                                 User("Ann", 1),
                                                 User("Ann", 9),
                                                 User("Cy", 3, fixture::kDeleted),
                                                 User("Cy", 4, fixture::kDeleted)};
  std::vector<std::vector<std::uint8_t>> records;
  for (const fixture::BoardUser& u : users) records.push_back(fixture::EncodeUser(u));
  for (std::size_t p = 0; p < records.size(); ++p) detector.Take(p, UserRecord(records[p]));
  detector.Finish(records.size());
  // Ann's first live record, Bob's only one, Cy's first when all are deleted.
  const std::uint32_t expected[] = {0, ids.ids["Bob"], ids.ids["Ann"], 0, ids.ids["Cy"], 0};
  for (std::size_t p = 0; p < records.size(); ++p) {
    EXPECT_EQ(detector.UserAt(p), expected[p]) << "record " << p;
  }
}

}  // namespace
}  // namespace tly
