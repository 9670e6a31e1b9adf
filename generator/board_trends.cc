#include "generator/board_trends.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <unordered_map>

#include "generator/reports/board_text.h"
#include "model/cp437.h"

namespace tly {
namespace {

using std::chrono::sys_days;

std::int64_t DayNumber(CalendarDate d) {
  const std::chrono::year_month_day ymd{std::chrono::year{d.year},
                                        std::chrono::month{static_cast<unsigned>(d.month)},
                                        std::chrono::day{static_cast<unsigned>(d.day)}};
  return sys_days{ymd}.time_since_epoch().count();
}

CalendarDate DateOf(std::int64_t day_number) {
  const std::chrono::year_month_day ymd{sys_days{std::chrono::days{day_number}}};
  return CalendarDate{static_cast<int>(ymd.year()), static_cast<int>(unsigned(ymd.month())),
                      static_cast<int>(unsigned(ymd.day()))};
}

// 0 for Monday to 6 for Sunday.
int Weekday(std::int64_t day_number) {
  return static_cast<int>(
             std::chrono::weekday{sys_days{std::chrono::days{day_number}}}.iso_encoding()) -
         1;
}

std::string DateLabel(CalendarDate d, bool with_day) {
  char text[24];
  if (with_day) {
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
  } else {
    std::snprintf(text, sizeof text, "%04d-%02d", d.year, d.month);
  }
  return text;
}

// The buckets of a span: which one a day falls in, and their labels.
class Buckets {
 public:
  Buckets(TrendBucket kind, const TrendSpan& span)
      : kind_(kind), first_day_(DayNumber(span.first)), last_day_(DayNumber(span.last)) {
    if (last_day_ < first_day_) return;
    first_key_ = Key(first_day_);
    for (std::int64_t key = first_key_; key <= Key(last_day_); ++key) labels_.push_back(Label(key));
  }

  std::size_t Count() const { return labels_.size(); }
  const std::vector<std::string>& Labels() const { return labels_; }

  // The bucket of a day, or -1 outside the span.
  int Index(std::int64_t day_number) const {
    if (day_number < first_day_ || day_number > last_day_) return -1;
    return static_cast<int>(Key(day_number) - first_key_);
  }

 private:
  // Consecutive whole numbers for consecutive buckets.
  std::int64_t Key(std::int64_t day_number) const {
    switch (kind_) {
      case TrendBucket::kDay:
        return day_number;
      case TrendBucket::kWeek:
        return (day_number - Weekday(day_number) + 3) / 7;  // see Monday
      case TrendBucket::kMonth: {
        const CalendarDate d = DateOf(day_number);
        return std::int64_t{d.year} * 12 + (d.month - 1);
      }
    }
    return 0;
  }
  std::string Label(std::int64_t key) const {
    switch (kind_) {
      case TrendBucket::kDay:
        return DateLabel(DateOf(key), true);
      case TrendBucket::kWeek:
        return DateLabel(DateOf(Monday(key)), true);
      case TrendBucket::kMonth:
        return DateLabel(
            CalendarDate{static_cast<int>(key / 12), static_cast<int>(key % 12) + 1, 1}, false);
    }
    return "";
  }
  // The Monday of a week's key: day 0 (1970-01-01) was a Thursday, so weeks are counted from
  // the Monday before it, day -3.
  static std::int64_t Monday(std::int64_t key) { return key * 7 - 3; }

  TrendBucket kind_;
  std::int64_t first_day_, last_day_;
  std::int64_t first_key_ = 0;
  std::vector<std::string> labels_;
};

// The day each snapshot was taken, by its id.
std::unordered_map<std::int64_t, std::int64_t> SnapshotDays(const TrendHistory& history) {
  std::unordered_map<std::int64_t, std::int64_t> days;
  for (const TrendSnapshot& s : history.snapshots) days[s.id] = DayNumber(s.date);
  return days;
}

std::int64_t FirstSnapshot(const TrendHistory& history) {
  return history.snapshots.empty() ? 0 : history.snapshots.front().id;
}

// How much a counter grew from `start` to `value`; a counter that went down starts again from
// its new value.
std::int64_t Growth(std::int64_t start, std::int64_t value) {
  return value >= start ? value - start : 0;
}

// How much one of a user's counters grew at a row: from the row before or, for a user who was
// not there before (new, or back after being gone), from zero. The first snapshot's rows are
// where the history starts: nothing grew there.
std::int64_t RowGrowth(const TrendUserRow* before, const TrendUserRow& row,
                       std::int64_t TrendUserRow::*counter, std::int64_t first_snapshot) {
  if (row.gone) return 0;
  if (before == nullptr && row.snapshot == first_snapshot) return 0;
  const std::int64_t start = before == nullptr || before->gone ? 0 : before->*counter;
  return Growth(start, row.*counter);
}

bool Unwanted(const TrendHistory& history, const std::string& name) {
  return std::find(history.unwanted.begin(), history.unwanted.end(), name) !=
         history.unwanted.end();
}

std::string Utf8Name(const std::string& cp437) { return Cp437ToUtf8(BoardText(cp437)); }

TrendFigures Figures(const Buckets& buckets, std::vector<TrendSeries> series) {
  return TrendFigures{buckets.Labels(), std::move(series)};
}

bool NotLater(const TrendSnapshot& s, CalendarDate date) {
  const std::int64_t day = DayNumber(s.date), start = DayNumber(date);
  return day < start ||
         (day == start && s.time.hour == 0 && s.time.minute == 0 && s.time.second == 0);
}

std::vector<BestUser> Best(std::vector<BestUser> users, int top) {
  std::stable_sort(users.begin(), users.end(),
                   [](const BestUser& a, const BestUser& b) { return a.value > b.value; });
  std::vector<BestUser> best;
  for (BestUser& user : users) {
    if (static_cast<int>(best.size()) >= top || user.value <= 0) break;
    best.push_back(std::move(user));
  }
  return best;
}

}  // namespace

TrendSpan WholeHistory(const TrendHistory& history, CalendarDate today) {
  return TrendSpan{history.snapshots.empty() ? today : history.snapshots.front().date, today};
}

TrendSpan LastDays(const TrendHistory& history, CalendarDate today, int days) {
  const TrendSpan whole = WholeHistory(history, today);
  const std::int64_t first = std::max(DayNumber(today) - (days - 1), DayNumber(whole.first));
  return TrendSpan{DateOf(first), today};
}

TrendFigures CallsPer(const TrendHistory& history, TrendBucket bucket, const TrendSpan& span) {
  const Buckets buckets(bucket, span);
  TrendSeries calls{"Calls", std::vector<std::int64_t>(buckets.Count())};
  for (std::size_t k = 1; k < history.snapshots.size(); ++k) {
    const int at = buckets.Index(DayNumber(history.snapshots[k].date));
    if (at < 0) continue;
    calls.values[at] +=
        Growth(history.snapshots[k - 1].total_calls, history.snapshots[k].total_calls);
  }
  return Figures(buckets, {std::move(calls)});
}

TrendFigures MessagesPer(const TrendHistory& history, TrendBucket bucket, const TrendSpan& span,
                         int busiest) {
  const Buckets buckets(bucket, span);
  const auto days = SnapshotDays(history);
  const std::int64_t first = FirstSnapshot(history);
  TrendSeries all{"All areas", std::vector<std::int64_t>(buckets.Count())};
  struct AreaSum {
    TrendSeries series;
    std::int64_t total = 0;
  };
  std::vector<AreaSum> areas;
  for (const TrendArea& area : history.areas) {
    AreaSum sum{{"", std::vector<std::int64_t>(buckets.Count())}, 0};
    for (std::size_t i = 0; i < area.rows.size(); ++i) {
      const TrendAreaRow& row = area.rows[i];
      if (row.name.empty()) continue;  // no area record: no area to post in
      sum.series.name = Utf8Name(row.name);
      std::int64_t grown = 0;
      if (i == 0 || area.rows[i - 1].name.empty()) {
        // A new area counts from zero; those of the first snapshot were there before.
        grown = row.snapshot == first ? 0 : row.active;
      } else if (area.rows[i - 1].name == row.name) {
        grown = Growth(area.rows[i - 1].active, row.active);
      }  // a new name is another area from then on: it starts from its count
      const auto day = days.find(row.snapshot);
      const int at = day == days.end() ? -1 : buckets.Index(day->second);
      if (at < 0) continue;
      sum.series.values[at] += grown;
      all.values[at] += grown;
      sum.total += grown;
    }
    if (sum.total > 0) areas.push_back(std::move(sum));
  }
  std::stable_sort(areas.begin(), areas.end(),
                   [](const AreaSum& a, const AreaSum& b) { return a.total > b.total; });
  std::vector<TrendSeries> series{std::move(all)};
  for (std::size_t i = 0; i < areas.size() && static_cast<int>(i) < busiest; ++i) {
    series.push_back(std::move(areas[i].series));
  }
  return Figures(buckets, std::move(series));
}

TrendFigures ActiveCallersPerWeek(const TrendHistory& history, const TrendSpan& span) {
  const Buckets buckets(TrendBucket::kWeek, span);
  const auto days = SnapshotDays(history);
  const std::int64_t first = FirstSnapshot(history);
  TrendSeries active{"Callers", std::vector<std::int64_t>(buckets.Count())};
  std::vector<int> weeks;  // of one user
  for (const TrendUser& user : history.users) {
    if (Unwanted(history, user.name)) continue;
    weeks.clear();
    for (std::size_t i = 0; i < user.rows.size(); ++i) {
      const TrendUserRow* before = i == 0 ? nullptr : &user.rows[i - 1];
      if (RowGrowth(before, user.rows[i], &TrendUserRow::calls, first) == 0) continue;
      const auto day = days.find(user.rows[i].snapshot);
      const int at = day == days.end() ? -1 : buckets.Index(day->second);
      if (at >= 0) weeks.push_back(at);
    }
    std::sort(weeks.begin(), weeks.end());
    weeks.erase(std::unique(weeks.begin(), weeks.end()), weeks.end());
    for (int at : weeks) ++active.values[at];
  }
  return Figures(buckets, {std::move(active)});
}

TrendFigures NewUsersPerMonth(const TrendHistory& history, const TrendSpan& span) {
  const Buckets buckets(TrendBucket::kMonth, span);
  const auto days = SnapshotDays(history);
  const std::int64_t first = FirstSnapshot(history);
  TrendSeries added{"New users", std::vector<std::int64_t>(buckets.Count())};
  for (const TrendUser& user : history.users) {
    if (user.first_snapshot == first || Unwanted(history, user.name)) continue;
    const auto day = days.find(user.first_snapshot);
    const int at = day == days.end() ? -1 : buckets.Index(day->second);
    if (at >= 0) ++added.values[at];
  }
  return Figures(buckets, {std::move(added)});
}

PeriodBest BestSince(const TrendHistory& history, CalendarDate start, int top) {
  PeriodBest best;
  if (history.snapshots.empty()) return best;
  std::int64_t baseline = history.snapshots.front().id;
  best.before_history = !NotLater(history.snapshots.front(), start);
  for (const TrendSnapshot& s : history.snapshots) {
    if (NotLater(s, start)) baseline = s.id;
  }
  std::vector<BestUser> uploaders, downloaders, callers, writers;
  for (const TrendUser& user : history.users) {
    if (user.rows.empty() || user.rows.back().gone || Unwanted(history, user.name)) continue;
    // Each counter from its value at the baseline (zero for an account made later); one that
    // went down starts the period again from its new value.
    constexpr std::int64_t TrendUserRow::*kCounters[4] = {
        &TrendUserRow::uploaded_kb, &TrendUserRow::downloaded_kb, &TrendUserRow::calls,
        &TrendUserRow::posted};
    std::int64_t base[4] = {0, 0, 0, 0}, last[4] = {0, 0, 0, 0};
    for (const TrendUserRow& row : user.rows) {
      for (int c = 0; c < 4; ++c) {
        const std::int64_t value = row.gone ? 0 : row.*kCounters[c];
        if (row.snapshot <= baseline || value < last[c]) base[c] = value;
        last[c] = value;
      }
    }
    uploaders.push_back({user.name, last[0] - base[0]});
    downloaders.push_back({user.name, last[1] - base[1]});
    callers.push_back({user.name, last[2] - base[2]});
    writers.push_back({user.name, last[3] - base[3]});
  }
  best.uploaders = Best(std::move(uploaders), top);
  best.downloaders = Best(std::move(downloaders), top);
  best.callers = Best(std::move(callers), top);
  best.writers = Best(std::move(writers), top);
  return best;
}

}  // namespace tly
