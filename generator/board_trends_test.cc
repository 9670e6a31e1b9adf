#include "generator/board_trends.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tly {
namespace {

using Values = std::vector<std::int64_t>;
using Labels = std::vector<std::string>;

struct History {
  std::vector<TrendSnapshot> snapshots;
  std::vector<TrendUser> users;
  std::vector<TrendArea> areas;
};

// Five runs around the turn of a month: 2026-11-30 is a Monday. The system's calls grow by
// 15 on 1 December, the counter is reset on the 3rd, and grows by 6 on Monday the 7th.
History MakeHistory() {
  History h;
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
      {"Eve", 4, {row(4, 10, 9, 0), row(5, 10, 9, 0, true)}},                  // new, then deleted
  };
  h.areas = {
      {1, {{1, "General", 50}, {2, "General", 60}, {4, "General", 40}, {5, "General", 45}}},
      {2, {{1, "Files", 10}, {3, "Uploads", 12}, {5, "Uploads", 20}}},  // renamed on the 1st
      {3, {{1, "", 0}, {2, "New Caf\x82", 7}}},  // a new area: counts from zero
  };
  return h;
}

constexpr CalendarDate kToday{2026, 12, 7};

// The trends of the history as a run builds them: the users and areas one at a time.
BoardTrends Trends(const History& h, int recent_days = 90, CalendarDate best_since = {2026, 12, 1},
                   int best_count = 3) {
  BoardTrends trends(h.snapshots, TrendOptions{.today = kToday,
                                               .recent_days = recent_days,
                                               .best_since = best_since,
                                               .best_count = best_count,
                                               .unwanted = {"Sysop"}});
  for (const TrendUser& user : h.users) trends.AddUser(user);
  for (const TrendArea& area : h.areas) trends.AddArea(area);
  return trends;
}

TEST(BoardTrends, CallsCountOnTheDayOfTheSnapshotThatSawThem) {
  const History h = MakeHistory();
  const BoardTrends trends = Trends(h), last_three = Trends(h, 3);
  struct Case {
    const BoardTrends& trends;
    TrendBucket bucket;
    TrendRange range;
    Labels labels;
    Values calls;
  };
  const Case cases[] = {
      {trends,
       TrendBucket::kDay,
       TrendRange::kWhole,
       {"2026-11-30", "2026-12-01", "2026-12-02", "2026-12-03", "2026-12-04", "2026-12-05",
        "2026-12-06", "2026-12-07"},
       {0, 15, 0, 0, 0, 0, 0, 6}},  // the reset on the 3rd counts nothing, never less
      {trends, TrendBucket::kWeek, TrendRange::kWhole, {"2026-11-30", "2026-12-07"}, {15, 6}},
      {trends, TrendBucket::kMonth, TrendRange::kWhole, {"2026-11", "2026-12"}, {0, 21}},
      // Ninety days of a week-old history begin at its first snapshot.
      {trends, TrendBucket::kMonth, TrendRange::kRecent, {"2026-11", "2026-12"}, {0, 21}},
      {last_three,
       TrendBucket::kDay,
       TrendRange::kRecent,
       {"2026-12-05", "2026-12-06", "2026-12-07"},
       {0, 0, 6}},
      {last_three, TrendBucket::kWeek, TrendRange::kRecent, {"2026-11-30", "2026-12-07"}, {0, 6}},
  };
  for (const Case& c : cases) {
    const TrendFigures figures = c.trends.CallsPer(c.bucket, c.range);
    EXPECT_EQ(figures.labels, c.labels);
    ASSERT_EQ(figures.series.size(), 1u);
    EXPECT_EQ(figures.series[0].values, c.calls);
  }
  EXPECT_EQ(trends.First(TrendRange::kRecent).day, 30);
  EXPECT_EQ(last_three.First(TrendRange::kRecent).day, 5);
}

TEST(BoardTrends, WeeksRunFromMondayToSunday) {
  History h;
  // A Sunday and the Monday after it fall in different weeks.
  h.snapshots = {{1, {2026, 12, 5}, {}, 0}, {2, {2026, 12, 6}, {}, 4}, {3, {2026, 12, 7}, {}, 9}};
  const TrendFigures figures = Trends(h).CallsPer(TrendBucket::kWeek, TrendRange::kWhole);
  EXPECT_EQ(figures.labels, (Labels{"2026-11-30", "2026-12-07"}));
  EXPECT_EQ(figures.series[0].values, (Values{4, 5}));
}

// Messages in all and in the busiest areas, by their latest names: a renamed area starts from
// its count, a new one from zero, a purge counts nothing.
TEST(BoardTrends, MessagesInAllAndInTheBusiestAreas) {
  const History h = MakeHistory();
  const TrendFigures figures = Trends(h).MessagesPer(TrendBucket::kDay, TrendRange::kWhole, 3);
  ASSERT_EQ(figures.series.size(), 4u);
  EXPECT_EQ(figures.series[0].name, "All areas");
  EXPECT_EQ(figures.series[0].values, (Values{0, 17, 0, 0, 0, 0, 0, 13}));
  EXPECT_EQ(figures.series[1].name, "General");
  EXPECT_EQ(figures.series[1].values, (Values{0, 10, 0, 0, 0, 0, 0, 5}));
  EXPECT_EQ(figures.series[2].name, "Uploads");
  EXPECT_EQ(figures.series[2].values, (Values{0, 0, 0, 0, 0, 0, 0, 8}));
  EXPECT_EQ(figures.series[3].name, "New Caf\x82");
  EXPECT_EQ(figures.series[3].values, (Values{0, 7, 0, 0, 0, 0, 0, 0}));

  EXPECT_EQ(Trends(h).MessagesPer(TrendBucket::kMonth, TrendRange::kWhole, 1).series.size(), 2u);
  // In the last three days only areas 1 and 2 had messages; area 2 had more.
  const TrendFigures recent = Trends(h, 3).MessagesPer(TrendBucket::kDay, TrendRange::kRecent, 5);
  ASSERT_EQ(recent.series.size(), 3u);
  EXPECT_EQ(recent.series[1].name, "Uploads");
  EXPECT_EQ(recent.series[2].name, "General");
}

TEST(BoardTrends, ActiveCallersAndNewUsersLeaveOutTheUnwanted) {
  const BoardTrends trends = Trends(MakeHistory());
  // Week of 11-30: Ann, Bob and Eve called (Dee's reset is no call); week of 12-07: Ann and
  // Dee. Sysop called in both and is left out.
  const TrendFigures active = trends.ActiveCallersPerWeek(TrendRange::kWhole);
  EXPECT_EQ(active.labels, (Labels{"2026-11-30", "2026-12-07"}));
  EXPECT_EQ(active.series[0].values, (Values{3, 2}));
  // Bob and Eve are new in December; Ann and Dee were there at the first snapshot.
  const TrendFigures added = trends.NewUsersPerMonth(TrendRange::kWhole);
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
  const History h = MakeHistory();
  const PeriodBest month = Trends(h).Best();
  EXPECT_FALSE(month.before_history);
  EXPECT_EQ(Names(month.callers), (Labels{"Ann 3", "Bob 1", "Dee 1"}));
  EXPECT_EQ(Names(month.uploaders), (Labels{"Bob 50"}));
  EXPECT_TRUE(month.downloaders.empty());
  EXPECT_EQ(Names(month.writers), (Labels{"Ann 3"}));
  EXPECT_EQ(Trends(h, 90, {2026, 12, 1}, 1).Best().callers.size(), 1u);
  // Beside them the all-time best by the counters themselves: Eve, deleted, is left out.
  const PeriodBest ever = Trends(h).AllTimeBest();
  EXPECT_EQ(Names(ever.callers), (Labels{"Ann 8", "Dee 3", "Bob 1"}));
  EXPECT_EQ(Names(ever.uploaders), (Labels{"Dee 999", "Ann 100", "Bob 50"}));
  EXPECT_EQ(Names(ever.writers), (Labels{"Ann 4"}));

  // A period that began before the history counts from its first snapshot.
  const PeriodBest year = Trends(h, 90, {2026, 1, 1}, 10).Best();
  EXPECT_TRUE(year.before_history);
  EXPECT_EQ(Names(year.callers), (Labels{"Ann 3", "Bob 1", "Dee 1"}));
  // A snapshot at midnight itself is the period's start.
  History midnight = h;
  midnight.snapshots[1].time = {0, 0, 0};
  EXPECT_EQ(Names(Trends(midnight).Best().callers), (Labels{"Ann 2", "Bob 1", "Dee 1"}));
}

TEST(BoardTrends, AnEmptyHistoryHasEmptyFigures) {
  const BoardTrends trends = Trends(History{});
  const TrendFigures calls = trends.CallsPer(TrendBucket::kDay, TrendRange::kWhole);
  EXPECT_EQ(calls.labels, (Labels{"2026-12-07"}));
  EXPECT_EQ(calls.series[0].values, (Values{0}));
  EXPECT_EQ(trends.ActiveCallersPerWeek(TrendRange::kRecent).series[0].values, (Values{0}));
  EXPECT_TRUE(trends.Best().callers.empty());
}

}  // namespace
}  // namespace tly
