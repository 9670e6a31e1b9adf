#pragma once
// How the board is doing, from its history: calls and messages per day, week or month, the
// callers active each week, the new users each month, and this month's best users, over the
// whole history and over its last days. Pure arithmetic on the history's rows as plain data,
// taken one user and one area at a time, so a large board's history never has to be held
// whole; the history file itself is read elsewhere.
//
// Counters grow between snapshots; a counter that went down (the sysop reset it, a new account
// took an old name) starts again from its new value, so no figure is ever negative. What grew
// between two snapshots counts on the day of the later one.

#include <cstdint>
#include <string>
#include <vector>

#include "os/clock.h"

namespace tly {

struct TrendSnapshot {
  std::int64_t id = 0;
  CalendarDate date;  // the board's local time when the snapshot was taken
  TimeOfDay time;
  std::int64_t total_calls = 0;
};

// A user's counters from a snapshot on, until the user's next row.
struct TrendUserRow {
  std::int64_t snapshot = 0;
  std::int64_t uploaded_kb = 0, downloaded_kb = 0, calls = 0, posted = 0;
  bool gone = false;  // deleted, or no longer in the user file
};

struct TrendUser {
  std::string name;  // code page 437, as the user file holds it
  std::int64_t first_snapshot = 0;
  std::vector<TrendUserRow> rows;  // in snapshot order
};

// A message area's name and active messages from a snapshot on.
struct TrendAreaRow {
  std::int64_t snapshot = 0;
  std::string name;  // code page 437; empty: no area record
  std::int64_t active = 0;
};

struct TrendArea {
  int number = 0;
  std::vector<TrendAreaRow> rows;  // in snapshot order
};

enum class TrendBucket { kDay, kWeek, kMonth };

// The whole history (its first snapshot's day to today), or its last days.
enum class TrendRange { kWhole, kRecent };

// One figure per day, week (Monday to Sunday) or month of the range, oldest first, labelled
// "2026-12-25", "2026-12-21" (the Monday) and "2026-12".
struct TrendSeries {
  std::string name;  // code page 437: "Calls", "All areas", an area's name as its record has it
  std::vector<std::int64_t> values;
};

struct TrendFigures {
  std::vector<std::string> labels;
  std::vector<TrendSeries> series;
};

struct BestUser {
  std::string name;  // code page 437
  std::int64_t value = 0;
};

struct PeriodBest {
  std::vector<BestUser> uploaders;    // kilobytes uploaded
  std::vector<BestUser> downloaders;  // kilobytes downloaded
  std::vector<BestUser> callers;
  std::vector<BestUser> writers;  // messages posted
  bool before_history = false;    // the period began before the first snapshot
};

struct TrendOptions {
  CalendarDate today;
  int recent_days = 90;
  // The best users count from midnight of this day: the current month's first.
  CalendarDate best_since;
  int best_count = 10;
  std::vector<std::string> unwanted;  // names left out, as the screens leave them out
};

class BoardTrends {
 public:
  // Every snapshot, in order.
  BoardTrends(std::vector<TrendSnapshot> snapshots, TrendOptions options);

  // Each user once, in the order the history first met them, and each area once.
  void AddUser(const TrendUser& user);
  void AddArea(const TrendArea& area);

  CalendarDate First(TrendRange range) const;
  CalendarDate Last() const { return options_.today; }

  // The system's calls (SYSINFO.BBS's counter).
  TrendFigures CallsPer(TrendBucket bucket, TrendRange range) const;
  // Messages added to the message areas: in all ("All areas"), then for each of the `busiest`
  // areas that had most in the range, most first, by their latest names.
  TrendFigures MessagesPer(TrendBucket bucket, TrendRange range, int busiest) const;
  // The users whose calls grew in each week.
  TrendFigures ActiveCallersPerWeek(TrendRange range) const;
  // The users the history first met in each month; those of its first snapshot were there
  // before.
  TrendFigures NewUsersPerMonth(TrendRange range) const;

  // The best users since midnight of `best_since` by how much their counters grew: each list
  // at most `best_count` long, best first, equal figures in the history's order. The period
  // counts from the last snapshot taken at or before its start, or from the first one. Users
  // deleted or gone at the end are left out, as are the unwanted ones.
  PeriodBest Best() const;
  // The same lists by the counters themselves at the last snapshot: the all-time best.
  PeriodBest AllTimeBest() const;

 private:
  struct AreaDays {
    std::string name;  // the latest
    std::vector<std::int64_t> days;
  };
  int DayIndex(std::int64_t snapshot) const;  // -1 outside the whole range
  TrendFigures Sum(TrendBucket bucket, TrendRange range,
                   const std::vector<const std::vector<std::int64_t>*>& days,
                   const std::vector<std::string>& names) const;
  bool Unwanted(const std::string& name) const;
  PeriodBest Ranking(const std::vector<BestUser> (&users)[4]) const;

  std::vector<TrendSnapshot> snapshots_;
  TrendOptions options_;
  std::int64_t first_day_ = 0;  // the day number of the whole range's first day
  std::int64_t baseline_ = 0;   // the snapshot the best users count from
  bool before_history_ = false;
  std::vector<int> snapshot_day_;                // by snapshot index
  std::vector<std::int64_t> calls_, new_users_;  // per day of the whole range
  std::vector<AreaDays> areas_;
  std::vector<std::int64_t> active_weeks_[2];  // per week, by range
  std::vector<BestUser> best_[4];              // uploaded, downloaded, calls, posted
  std::vector<BestUser> all_time_[4];
};

}  // namespace tly
