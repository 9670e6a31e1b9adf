#include "generator/board_trends.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tly {
namespace {

using Values = std::vector<std::int64_t>;
using Labels = std::vector<std::string>;

// Five runs around the turn of a month: 2026-11-30 is a Monday. The system's calls grow by
// 15 on 1 December, the counter is reset on the 3rd, and grows by 6 on Monday the 7th.
TrendHistory History() {
  TrendHistory h;
  h.snapshots = {
      {1, {2026, 11, 30}, {23, 0, 0}, 100}, {2, {2026, 12, 1}, {10, 0, 0}, 110},
      {3, {2026, 12, 1}, {20, 0, 0}, 115},  {4, {2026, 12, 3}, {9, 0, 0}, 20},
      {5, {2026, 12, 7}, {8, 0, 0}, 26},
  };
  const auto row = [](std::int64_t snapshot, std::int64_t ul, std::int64_t calls,
                      std::int64_t posted, bool gone = false) {
    return TrendUserRow{snapshot, ul, 0, calls, posted, gone};
  };
  h.users = {
      {"Ann", 1, {row(1, 100, 5, 1), row(2, 100, 6, 1), row(5, 100, 8, 4)}},
      {"Bob", 3, {row(3, 50, 1, 0)}},  // a new account that called
      {"Sysop", 2, {row(2, 900, 100, 50), row(5, 990, 130, 60)}},
      {"Dee", 1, {row(1, 999, 40, 0), row(4, 999, 2, 0), row(5, 999, 3, 0)}},  // calls reset
      {"Eve", 4, {row(4, 10, 9, 0), row(5, 10, 9, 0, true)}},  // new, then deleted
  };
  h.areas = {
      {1, {{1, "General", 50}, {2, "General", 60}, {4, "General", 40}, {5, "General", 45}}},
      {2, {{1, "Files", 10}, {3, "Uploads", 12}, {5, "Uploads", 20}}},  // renamed on the 1st
      {3, {{1, "", 0}, {2, "New Caf\x82", 7}}},  // a new area: counts from zero
  };
  h.unwanted = {"Sysop"};
  return h;
}

constexpr CalendarDate kToday{2026, 12, 7};

TEST(BoardTrends, CallsCountOnTheDayOfTheSnapshotThatSawThem) {
  const TrendHistory h = History();
  const TrendSpan whole = WholeHistory(h, kToday);
  struct Case {
    TrendBucket bucket;
    TrendSpan span;
    Labels labels;
    Values calls;
  };
  const Case cases[] = {
      {TrendBucket::kDay,
       whole,
       {"2026-11-30", "2026-12-01", "2026-12-02", "2026-12-03", "2026-12-04", "2026-12-05",
        "2026-12-06", "2026-12-07"},
       {0, 15, 0, 0, 0, 0, 0, 6}},  // the reset on the 3rd counts nothing, never less
      {TrendBucket::kWeek, whole, {"2026-11-30", "2026-12-07"}, {15, 6}},
      {TrendBucket::kMonth, whole, {"2026-11", "2026-12"}, {0, 21}},
      {TrendBucket::kDay, LastDays(h, kToday, 3), {"2026-12-05", "2026-12-06", "2026-12-07"},
       {0, 0, 6}},
      {TrendBucket::kMonth, LastDays(h, kToday, 90), {"2026-11", "2026-12"}, {0, 21}},
  };
  for (const Case& c : cases) {
    const TrendFigures figures = CallsPer(h, c.bucket, c.span);
    EXPECT_EQ(figures.labels, c.labels);
    ASSERT_EQ(figures.series.size(), 1u);
    EXPECT_EQ(figures.series[0].values, c.calls);
  }
  // Ninety days of a week-old history begin at its first snapshot.
  EXPECT_EQ(LastDays(h, kToday, 90).first.day, 30);
}

TEST(BoardTrends, WeeksRunFromMondayToSunday) {
  TrendHistory h = History();
  // A Sunday and the Monday after it fall in different weeks.
  h.snapshots = {{1, {2026, 12, 19}, {}, 0}, {2, {2026, 12, 20}, {}, 4}, {3, {2026, 12, 21}, {}, 9}};
  const TrendFigures figures =
      CallsPer(h, TrendBucket::kWeek, TrendSpan{{2026, 12, 19}, {2026, 12, 27}});
  EXPECT_EQ(figures.labels, (Labels{"2026-12-14", "2026-12-21"}));
  EXPECT_EQ(figures.series[0].values, (Values{4, 5}));
}

// Messages in all and in the busiest areas, by their latest names: a renamed area starts from
// its count, a new one from zero, a purge counts nothing.
TEST(BoardTrends, MessagesInAllAndInTheBusiestAreas) {
  const TrendHistory h = History();
  const TrendFigures figures = MessagesPer(h, TrendBucket::kDay, WholeHistory(h, kToday), 3);
  ASSERT_EQ(figures.series.size(), 4u);
  EXPECT_EQ(figures.series[0].name, "All areas");
  EXPECT_EQ(figures.series[0].values, (Values{0, 17, 0, 0, 0, 0, 0, 13}));
  EXPECT_EQ(figures.series[1].name, "General");
  EXPECT_EQ(figures.series[1].values, (Values{0, 10, 0, 0, 0, 0, 0, 5}));
  EXPECT_EQ(figures.series[2].name, "Uploads");
  EXPECT_EQ(figures.series[2].values, (Values{0, 0, 0, 0, 0, 0, 0, 8}));
  EXPECT_EQ(figures.series[3].name, "New Caf\u00e9");
  EXPECT_EQ(figures.series[3].values, (Values{0, 7, 0, 0, 0, 0, 0, 0}));

  EXPECT_EQ(MessagesPer(h, TrendBucket::kMonth, WholeHistory(h, kToday), 1).series.size(), 2u);
  // In the last three days only area 1 and 2 had messages; area 2 had more.
  const TrendFigures recent = MessagesPer(h, TrendBucket::kDay, LastDays(h, kToday, 3), 5);
  ASSERT_EQ(recent.series.size(), 3u);
  EXPECT_EQ(recent.series[1].name, "Uploads");
  EXPECT_EQ(recent.series[2].name, "General");
}

TEST(BoardTrends, ActiveCallersAndNewUsersLeaveOutTheUnwanted) {
  const TrendHistory h = History();
  // Week of 11-30: Ann, Bob and Eve called (Dee's reset is no call); week of 12-07: Ann and
  // Dee. Sysop called in both and is left out.
  const TrendFigures active = ActiveCallersPerWeek(h, WholeHistory(h, kToday));
  EXPECT_EQ(active.labels, (Labels{"2026-11-30", "2026-12-07"}));
  EXPECT_EQ(active.series[0].values, (Values{3, 2}));
  // Bob and Eve are new in December; Ann and Dee were there at the first snapshot.
  const TrendFigures added = NewUsersPerMonth(h, WholeHistory(h, kToday));
  EXPECT_EQ(added.labels, (Labels{"2026-11", "2026-12"}));
  EXPECT_EQ(added.series[0].values, (Values{0, 2}));
}

std::vector<std::string> Names(const std::vector<BestUser>& users) {
  std::vector<std::string> names;
  for (const BestUser& u : users) names.push_back(u.name + " " + std::to_string(u.value));
  return names;
}

// The month counts from the last snapshot before its first midnight: Ann's calls grew by 3,
// Dee's were reset and grew by 1 from their new value, Bob is new; Eve, deleted, and the
// unwanted Sysop are left out.
TEST(BoardTrends, ThisMonthsBestFromTheSnapshotBeforeItBegan) {
  const TrendHistory h = History();
  const PeriodBest month = BestSince(h, {2026, 12, 1}, 3);
  EXPECT_FALSE(month.before_history);
  EXPECT_EQ(Names(month.callers), (Labels{"Ann 3", "Bob 1", "Dee 1"}));
  EXPECT_EQ(Names(month.uploaders), (Labels{"Bob 50"}));
  EXPECT_TRUE(month.downloaders.empty());
  EXPECT_EQ(Names(month.writers), (Labels{"Ann 3"}));
  EXPECT_EQ(BestSince(h, {2026, 12, 1}, 1).callers.size(), 1u);

  // A period that began before the history counts from its first snapshot.
  const PeriodBest year = BestSince(h, {2026, 1, 1}, 10);
  EXPECT_TRUE(year.before_history);
  EXPECT_EQ(Names(year.callers), (Labels{"Ann 3", "Bob 1", "Dee 1"}));
  // A snapshot at midnight itself is the period's start.
  TrendHistory midnight = h;
  midnight.snapshots[1].time = {0, 0, 0};
  EXPECT_EQ(Names(BestSince(midnight, {2026, 12, 1}, 3).callers), (Labels{"Ann 2", "Bob 1", "Dee 1"}));
}

TEST(BoardTrends, AnEmptyHistoryHasEmptyFigures) {
  const TrendHistory h;
  const TrendFigures calls = CallsPer(h, TrendBucket::kDay, WholeHistory(h, kToday));
  EXPECT_EQ(calls.labels, (Labels{"2026-12-07"}));
  EXPECT_EQ(calls.series[0].values, (Values{0}));
  EXPECT_TRUE(BestSince(h, {2026, 12, 1}, 10).callers.empty());
}

}  // namespace
}  // namespace tly
