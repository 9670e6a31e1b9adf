#pragma once
// How the board is doing, from its history: calls and messages per day, week or month, the
// callers active each week, the new users each month, and this month's best users. Pure
// arithmetic on the history's rows as plain data; the history file itself is read elsewhere.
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

struct TrendHistory {
  std::vector<TrendSnapshot> snapshots;  // every snapshot, in order
  std::vector<TrendUser> users;          // in the order the history first met them
  std::vector<TrendArea> areas;
  std::vector<std::string> unwanted;  // names left out, as the screens leave them out
};

enum class TrendBucket { kDay, kWeek, kMonth };

// One figure per day, week (Monday to Sunday) or month from the first to the last date,
// oldest first, labelled "2026-12-25", "2026-12-21" (the Monday) and "2026-12".
struct TrendSeries {
  std::string name;  // UTF-8: "Calls", "All areas", an area's name
  std::vector<std::int64_t> values;
};

struct TrendFigures {
  std::vector<std::string> labels;
  std::vector<TrendSeries> series;
};

// The span the trends are drawn over: whole days, both ends included.
struct TrendSpan {
  CalendarDate first;
  CalendarDate last;
};

// The days from the first snapshot to `today`, and the last `days` of them.
TrendSpan WholeHistory(const TrendHistory& history, CalendarDate today);
TrendSpan LastDays(const TrendHistory& history, CalendarDate today, int days);

// The system's calls (SYSINFO.BBS's counter).
TrendFigures CallsPer(const TrendHistory& history, TrendBucket bucket, const TrendSpan& span);

// Messages added to the message areas: in all ("All areas"), then for each of the `busiest`
// areas that had most in the span, most first, by their latest names.
TrendFigures MessagesPer(const TrendHistory& history, TrendBucket bucket, const TrendSpan& span,
                         int busiest);

// The users whose calls grew in each week.
TrendFigures ActiveCallersPerWeek(const TrendHistory& history, const TrendSpan& span);

// The users the history first met in each month; those of its first snapshot were there before.
TrendFigures NewUsersPerMonth(const TrendHistory& history, const TrendSpan& span);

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

// The best users since `start` (midnight of its day) by how much their counters grew: each list
// at most `top` long, best first, equal figures in the history's order. The period counts from
// the last snapshot taken at or before its start, or from the first one. Users deleted or gone
// at the end are left out, as are the unwanted ones.
PeriodBest BestSince(const TrendHistory& history, CalendarDate start, int top);

}  // namespace tly
