/*
 * Checks the ranking table's order, its bounds and its clearing. Each row of a case table lists
 * candidates in the order they arrive and the entries that must remain; one loop feeds them to a
 * fresh table and compares all 50 positions, not just the used ones. Value and last-call
 * candidates share one type, so the same loop serves both kinds of table.
 */
#include "generator/ranking_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tly {
namespace {

// One offer of either kind; last_call decides which method receives it, and the fields of the
// other kind stay 0.
struct Candidate {
  std::string name;
  std::uint32_t value = 0;  // value and area tables
  std::int32_t date = 0;    // last callers
  std::uint16_t time = 0;
  bool last_call = false;
};

Candidate V(std::string name, std::uint32_t value) { return {std::move(name), value, 0, 0, false}; }
Candidate L(std::string name, std::int32_t date, std::uint16_t time) {
  return {std::move(name), 0, date, time, true};
}

// The defaults describe an empty entry, so {} in a case means a used position that nothing has
// filled.
struct Expected {
  std::string name;
  std::uint32_t value = 0;
  std::int32_t date = 0;
  std::uint16_t time = 0;
};

struct Case {
  std::string what;
  // Handed to Clear as it is, so it may lie above the room of 50; expected_n holds the length
  // after the limit, as with 80 and 50.
  int top_count;
  std::vector<Candidate> offers;
  int expected_n;
  std::vector<Expected> expected;  // positions 1 to N; the rest of the 50 stay empty
};

// Values 1 to `count`, offered in a scrambled order, named by their value.
std::vector<Candidate> Scrambled(int count) {
  std::vector<Candidate> offers;
  for (int i = 0; i < count; ++i) {
    // Each value from 1 to count turns up exactly once: with 73 the series starts 1, 38, 2. A
    // count divisible by 37 would repeat values and no longer match Best.
    const int value = (i * 37) % count + 1;  // 37 is prime to the counts used
    offers.push_back(V("v" + std::to_string(value), static_cast<std::uint32_t>(value)));
  }
  return offers;
}

// The best `keep` of 1 to `count`, best first.
std::vector<Expected> Best(int count, int keep) {
  std::vector<Expected> best;
  // Stops after `keep` values: Best(73, 50) runs from 73 down to 24.
  for (int value = count; value > count - keep; --value) {
    best.push_back({"v" + std::to_string(value), static_cast<std::uint32_t>(value), 0, 0});
  }
  return best;
}

// The 35th character is a blank, so the expected name ends in one and the cut must not trim it.
const std::string kLongName = "A Name Of Exactly Forty Characters Here!";

// The order of the offers matters, since ties are settled by arrival. In the middle-entry case the
// new call (5, 8) starts at position 3 and cannot climb, because entry 2 has the same time and
// only an earlier one gives way; it therefore overwrites c.
std::vector<Case> Cases() {
  return {
      {"equal values keep the order they came in",
       3,
       {V("five", 5), V("first nine", 9), V("second nine", 9), V("two", 2), V("seven", 7)},
       3,
       {{"first nine", 9}, {"second nine", 9}, {"seven", 7}}},
      {"a candidate equal to the last entry of a full table is refused",
       3,
       {V("nine", 9), V("first seven", 7), V("second seven", 7), V("third seven", 7)},
       3,
       {{"nine", 9}, {"first seven", 7}, {"second seven", 7}}},
      {"a better candidate pushes the last entry out",
       3,
       {V("nine", 9), V("first seven", 7), V("second seven", 7), V("eight", 8)},
       3,
       {{"nine", 9}, {"eight", 8}, {"first seven", 7}}},
      {"value 0 never enters",
       3,
       {V("zero", 0), V("one", 1), V("another zero", 0)},
       3,
       {{"one", 1}, {}, {}}},
      {"a Top X of 50 keeps exactly the 50 best", 50, Scrambled(73), 50, Best(73, 50)},
      {"a Top X above 50 is taken as 50", 80, Scrambled(61), 50, Best(61, 50)},
      {"a Top X of 0 takes nothing", 0, {V("one", 1), L("call", 911231, 1200)}, 0, {}},
      {"names are cut to 35 characters",
       2,
       {V(kLongName, 4)},
       2,
       {{kLongName.substr(0, 35), 4}, {}}},
      {"a later call on the same day goes between the earlier calls",
       3,
       {L("a", 911231, 1200), L("b", 911231, 1000), L("c", 911230, 900), L("new", 911231, 1100)},
       3,
       {{"a", 0, 911231, 1200}, {"new", 0, 911231, 1100}, {"b", 0, 911231, 1000}}},
      {"a call equal to the last entry replaces it",
       3,
       {L("a", 5, 10), L("b", 5, 8), L("c", 5, 6), L("new", 5, 6)},
       3,
       {{"a", 0, 5, 10}, {"b", 0, 5, 8}, {"new", 0, 5, 6}}},
      {"a call equal to a middle entry goes after it",
       3,
       {L("a", 5, 10), L("b", 5, 8), L("c", 5, 6), L("new", 5, 8)},
       3,
       {{"a", 0, 5, 10}, {"b", 0, 5, 8}, {"new", 0, 5, 8}}},
      {"an older call does not enter a full table",
       2,
       {L("a", 911231, 1200), L("b", 911230, 900), L("old", 911229, 2359)},
       2,
       {{"a", 0, 911231, 1200}, {"b", 0, 911230, 900}}},
      {"a newer date goes first whatever its time",
       3,
       {L("a", 911230, 2300), L("b", 911229, 100), L("new", 911231, 5)},
       3,
       {{"new", 0, 911231, 5}, {"a", 0, 911230, 2300}, {"b", 0, 911229, 100}}},
      {"a call with date key 0 still enters a table that is not full",
       3,
       {L("a", 911231, 1200), L("bad date", 0, 500)},
       3,
       {{"a", 0, 911231, 1200}, {"bad date", 0, 0, 500}, {}}},
  };
}

TEST(RankingTable, OffersRankAsTheRulesSay) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    RankingTable table;
    table.Clear(c.top_count);
    for (const Candidate& o : c.offers) {
      if (o.last_call) {
        table.OfferLastCall(o.name, o.date, o.time);
      } else {
        table.Offer(o.name, o.value);
      }
    }
    // A wrong length ends the whole test here, because the position checks below would only repeat
    // the same failure.
    ASSERT_EQ(table.N, c.expected_n);
    for (int p = 1; p <= kRankingRoom; ++p) {
      SCOPED_TRACE("position " + std::to_string(p));
      // Positions past the listed ones must equal a default Expected, which shows that no offer
      // wrote beyond N.
      const Expected e = p <= static_cast<int>(c.expected.size()) ? c.expected[p - 1] : Expected{};
      EXPECT_EQ(table.At(p).Name.View(), e.name);
      EXPECT_EQ(table.At(p).Value, e.value);
      EXPECT_EQ(table.At(p).Date, e.date);
      EXPECT_EQ(table.At(p).Time, e.time);
    }
  }
}

// The rising values 1 to 50 each enter at the top and fill the whole table. Clearing to a length
// of 3 must then empty positions 4 to 50 as well, or old entries would show up again under a
// larger N.
TEST(RankingTable, ClearEmptiesEveryEntry) {
  RankingTable table;
  table.Clear(50);
  for (int i = 1; i <= 50; ++i) table.Offer("someone", static_cast<std::uint32_t>(i));
  table.Clear(3);
  EXPECT_EQ(table.N, 3);
  for (int p = 1; p <= kRankingRoom; ++p) {
    EXPECT_TRUE(table.At(p).Name.Empty());
    EXPECT_EQ(table.At(p).Value, 0u);
  }
}

}  // namespace
}  // namespace tly
