/*
 * Checks the period figures on short hand-made series of rows, with no database behind them. The
 * tables for users and areas use baseline 3 throughout, so snapshots 1 to 3 set the start and 4
 * onwards count as growth. The cases centre on what breaks a plain subtraction: counters that
 * fall, users who go and come back, areas that change their name.
 */
#include "history/period_figures.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tly {
namespace {

// A user's row at a snapshot with only the counters a case needs: calls and kilobytes up.
UserSeriesRow Row(std::int64_t snapshot, std::uint16_t calls, std::uint16_t uploaded_kb = 0,
                  bool deleted = false) {
  // The counters not set here stay zero at every snapshot, so they show no growth.
  UserSeriesRow row{snapshot, {}};
  row.counters.calls = calls;
  row.counters.uploaded_kb = uploaded_kb;
  row.counters.deleted = deleted;
  return row;
}

// All counters of an absent user are zero, so a Gone row after a present one acts as a reset as
// well as marking the user missing.
UserSeriesRow Gone(std::int64_t snapshot) { return {snapshot, UserCounters::Absent()}; }

TEST(UserPeriodFigures, GrowthFromTheBaselineWithResetsNeverNegative) {
  struct Case {
    std::string name;
    std::vector<UserSeriesRow> rows;
    std::int64_t baseline;
    std::optional<std::uint32_t> calls;  // nothing: left out
    std::uint32_t uploaded_kb = 0;
  };
  // Two traces. Where the name is taken again, calls go 500, 500, 1, 3: the fall moves the base to
  // 1 and the figure is 2, the deleted row in between having no say. Gone and back within the
  // period, calls go 10, 12, 0, 1: the base becomes 0 and the figure is 1.
  const Case cases[] = {
      {"no change since the baseline", {Row(1, 10, 5)}, 3, 0},
      {"growth", {Row(1, 10, 5), Row(4, 12, 5), Row(6, 15, 9)}, 3, 5, 4},
      {"rows before the baseline only set the start", {Row(1, 2), Row(2, 10), Row(5, 11)}, 3, 1},
      {"the baseline row itself is the start", {Row(3, 10), Row(5, 11)}, 3, 1},
      {"a new user counts from zero", {Row(4, 3, 100)}, 3, 3, 100},
      {"a reset starts again from the new value",
       {Row(1, 100), Row(4, 120), Row(5, 4), Row(6, 9)},
       3,
       5},
      {"a reset to a value below the start", {Row(1, 100), Row(5, 40)}, 3, 0},
      {"each counter resets on its own", {Row(1, 100, 50), Row(4, 2, 60)}, 3, 0, 10},
      {"deleted and the name taken again: counters fall, the new account counts on",
       {Row(1, 500, 900), Row(4, 500, 900, true), Row(5, 1, 0), Row(6, 3, 20)},
       3,
       2,
       20},
      {"deleted in the period: left out", {Row(1, 10), Row(4, 12, 0, true)}, 3, std::nullopt},
      {"deleted before the period and still: left out", {Row(1, 10, 0, true)}, 3, std::nullopt},
      {"gone from the user file: left out", {Row(1, 10), Gone(4)}, 3, std::nullopt},
      {"gone before the period and back in it: a new account",
       {Row(1, 10), Gone(2), Row(5, 4, 7)},
       3,
       4,
       7},
      {"gone and back within the period", {Row(1, 10), Row(4, 12), Gone(5), Row(6, 1)}, 3, 1},
  };
  for (const Case& c : cases) {
    const std::optional<UserFigures> figures = UserPeriodFigures(c.rows, c.baseline);
    // An ASSERT, not an EXPECT: a mismatch ends the test before an empty optional can be read
    // below.
    ASSERT_EQ(figures.has_value(), c.calls.has_value()) << c.name;
    if (!figures) continue;
    EXPECT_EQ(figures->calls, *c.calls) << c.name;
    EXPECT_EQ(figures->uploaded_kb, c.uploaded_kb) << c.name;
  }
}

TEST(UserPeriodFigures, EveryCounterOfTheScreens) {
  // Each counter grows by a different amount, so two fields swapped on the way from counters to
  // figures would show. The security level changes too, but it is no counter and has no figure.
  UserSeriesRow start{1, {}}, end{2, {}};
  start.counters = {.uploaded_kb = 1,
                    .downloaded_kb = 2,
                    .uploads = 3,
                    .downloads = 4,
                    .calls = 5,
                    .posted = 6,
                    .security_level = 10};
  end.counters = {.uploaded_kb = 11,
                  .downloaded_kb = 22,
                  .uploads = 33,
                  .downloads = 44,
                  .calls = 55,
                  .posted = 66,
                  .security_level = 20};
  const std::vector<UserSeriesRow> rows = {start, end};
  EXPECT_EQ(UserPeriodFigures(rows, 1), (UserFigures{10, 20, 30, 40, 50, 60}));
}

TEST(ChoosePeriodBaseline, ThePeriodBeforeTheFirstSnapshotCountsFromIt) {
  // With a snapshot at or before the start, the first one (1) plays no part in the choice.
  EXPECT_EQ(ChoosePeriodBaseline(7, 1).snapshot, 7);
  EXPECT_FALSE(ChoosePeriodBaseline(7, 1).before_history);
  EXPECT_EQ(ChoosePeriodBaseline(std::nullopt, 4).snapshot, 4);
  EXPECT_TRUE(ChoosePeriodBaseline(std::nullopt, 4).before_history);
}

TEST(AreaPeriodChange, MessagesAddedWithPurgesAndRenamedAreas) {
  struct Case {
    std::string name;
    std::vector<AreaSeriesRow> rows;
    std::uint32_t added;
  };
  // In the renamed case the count goes 40, 45, then 50 under the new name, which restarts the base
  // at 50; 52 then leaves 2, and the 5 added under the old name are dropped. The new area has no
  // row up to the baseline, so its start is 0 and its name empty, and all 6 messages count.
  const Case cases[] = {
      {"unchanged", {{1, "General", 40}}, 0},
      {"added", {{1, "General", 40}, {4, "General", 46}}, 6},
      {"a new area counts from zero", {{4, "Chat", 6}}, 6},
      {"purged, then more", {{1, "General", 40}, {4, "General", 10}, {5, "General", 13}}, 3},
      {"renamed: another area from then on",
       {{1, "General", 40}, {4, "General", 45}, {5, "Trade", 50}, {6, "Trade", 52}},
       2},
  };
  for (const Case& c : cases) EXPECT_EQ(AreaPeriodChange(c.rows, 3), c.added) << c.name;
}

TEST(SystemPeriodFigures, CallsAndMessagesFromTheBaseline) {
  auto snapshot = [](std::int64_t id, std::int32_t calls, std::uint16_t messages) {
    SnapshotRecord s;
    s.id = id;
    s.system.total_calls = calls;
    s.system.active_total = messages;
    return s;
  };
  // Calls only rise, from 1000 to 1030, which gives 30. Messages fall from 60 to 58 on the way, so
  // they count from 58 to 70, which gives 12 and not the 20 between the ends.
  const std::vector<SnapshotRecord> grew = {snapshot(3, 1000, 50), snapshot(4, 1010, 60),
                                            snapshot(5, 1025, 58), snapshot(6, 1030, 70)};
  EXPECT_EQ(SystemPeriodFigures(grew), (SystemFigures{30, 12}));
  // The sysop set the call counter back.
  const std::vector<SnapshotRecord> reset = {snapshot(3, 1000, 50), snapshot(4, 0, 50),
                                             snapshot(5, 7, 50)};
  // Calls fall to 0 and then reach 7, so 7 are counted; the messages stay at 50.
  EXPECT_EQ(SystemPeriodFigures(reset), (SystemFigures{7, 0}));
  // With no snapshots there is no baseline to read, and the figures are zero.
  EXPECT_EQ(SystemPeriodFigures({}), SystemFigures{});
}

}  // namespace
}  // namespace tly
