#include "generator/board_trends.h"

#include <algorithm>
#include <cstdio>

#include "history/local_time.h"

namespace tly {
namespace {

std::int64_t DayNumber(CalendarDate d) { return tly::DayNumber(d.year, d.month, d.day); }

CalendarDate DateOf(std::int64_t day_number) {
  const LocalTime t = DateOfDayNumber(day_number);
  return CalendarDate{t.year, t.month, t.day};
}

// 0 for Monday to 6 for Sunday.
int Weekday(std::int64_t day_number) { return WeekdayOfDayNumber(day_number); }

std::string DateLabel(CalendarDate d, bool with_day) {
  char text[24];
  if (with_day) {
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
  } else {
    std::snprintf(text, sizeof text, "%04d-%02d", d.year, d.month);
  }
  return text;
}

// Whole days, both ends included.
struct TrendSpan {
  CalendarDate first;
  CalendarDate last;
};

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

// Where a week's figures go in a range that begins on `first_day`: weeks run from Monday.
int WeekIndex(std::int64_t day_number, std::int64_t first_day) {
  const std::int64_t monday = day_number - Weekday(day_number);
  return static_cast<int>((monday - (first_day - Weekday(first_day))) / 7);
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

// Whether the snapshot was taken at or before midnight at the start of the day.
bool NotLater(const TrendSnapshot& s, CalendarDate date) {
  const std::int64_t day = DayNumber(s.date), start = DayNumber(date);
  return day < start ||
         (day == start && s.time.hour == 0 && s.time.minute == 0 && s.time.second == 0);
}

std::vector<BestUser> Ranked(std::vector<BestUser> users, int top) {
  std::stable_sort(users.begin(), users.end(),
                   [](const BestUser& a, const BestUser& b) { return a.value > b.value; });
  std::vector<BestUser> best;
  for (BestUser& user : users) {
    if (static_cast<int>(best.size()) >= top || user.value <= 0) break;
    best.push_back(std::move(user));
  }
  return best;
}

constexpr std::int64_t TrendUserRow::*kBestCounters[4] = {
    &TrendUserRow::uploaded_kb, &TrendUserRow::downloaded_kb, &TrendUserRow::calls,
    &TrendUserRow::posted};

}  // namespace

BoardTrends::BoardTrends(std::vector<TrendSnapshot> snapshots, TrendOptions options)
    : snapshots_(std::move(snapshots)), options_(std::move(options)) {
  const std::int64_t today = DayNumber(options_.today);
  first_day_ = snapshots_.empty() ? today : std::min(today, DayNumber(snapshots_.front().date));
  const std::size_t days = static_cast<std::size_t>(today - first_day_ + 1);
  calls_.assign(days, 0);
  new_users_.assign(days, 0);
  for (const TrendSnapshot& s : snapshots_) {
    const std::int64_t day = DayNumber(s.date) - first_day_;
    snapshot_day_.push_back(
        day >= 0 && day < static_cast<std::int64_t>(days) ? static_cast<int>(day) : -1);
  }
  for (std::size_t k = 1; k < snapshots_.size(); ++k) {
    if (snapshot_day_[k] < 0) continue;
    calls_[snapshot_day_[k]] += Growth(snapshots_[k - 1].total_calls, snapshots_[k].total_calls);
  }
  for (TrendRange range : {TrendRange::kWhole, TrendRange::kRecent}) {
    active_weeks_[static_cast<int>(range)].assign(
        static_cast<std::size_t>(WeekIndex(today, DayNumber(First(range))) + 1), 0);
  }
  if (!snapshots_.empty()) {
    baseline_ = snapshots_.front().id;
    before_history_ = !NotLater(snapshots_.front(), options_.best_since);
    for (const TrendSnapshot& s : snapshots_) {
      if (NotLater(s, options_.best_since)) baseline_ = s.id;
    }
  }
}

CalendarDate BoardTrends::First(TrendRange range) const {
  if (range == TrendRange::kWhole) return DateOf(first_day_);
  return DateOf(std::max(DayNumber(options_.today) - (options_.recent_days - 1), first_day_));
}

int BoardTrends::DayIndex(std::int64_t snapshot) const {
  const auto at =
      std::lower_bound(snapshots_.begin(), snapshots_.end(), snapshot,
                       [](const TrendSnapshot& s, std::int64_t id) { return s.id < id; });
  if (at == snapshots_.end() || at->id != snapshot) return -1;
  return snapshot_day_[static_cast<std::size_t>(at - snapshots_.begin())];
}

bool BoardTrends::Unwanted(const std::string& name) const {
  return std::find(options_.unwanted.begin(), options_.unwanted.end(), name) !=
         options_.unwanted.end();
}

void BoardTrends::AddUser(const TrendUser& user) {
  if (Unwanted(user.name) || snapshots_.empty()) return;
  const std::int64_t first = snapshots_.front().id;
  if (user.first_snapshot != first) {
    if (const int day = DayIndex(user.first_snapshot); day >= 0) ++new_users_[day];
  }
  // The weeks the user called in, counted once each.
  for (TrendRange range : {TrendRange::kWhole, TrendRange::kRecent}) {
    const std::int64_t range_first = DayNumber(First(range));
    std::vector<std::int64_t>& weeks = active_weeks_[static_cast<int>(range)];
    int counted = -1;
    for (std::size_t i = 0; i < user.rows.size(); ++i) {
      const TrendUserRow* before = i == 0 ? nullptr : &user.rows[i - 1];
      if (RowGrowth(before, user.rows[i], &TrendUserRow::calls, first) == 0) continue;
      const int day = DayIndex(user.rows[i].snapshot);
      if (day < 0 || first_day_ + day < range_first) continue;
      const int week = WeekIndex(first_day_ + day, range_first);
      if (week != counted) ++weeks[week];  // rows come in order: one week's rows together
      counted = week;
    }
  }
  // The best: each counter from its value at the baseline (zero for an account made later);
  // one that went down starts the period again from its new value.
  if (user.rows.empty() || user.rows.back().gone) return;
  std::int64_t base[4] = {0, 0, 0, 0}, last[4] = {0, 0, 0, 0};
  for (const TrendUserRow& row : user.rows) {
    for (int c = 0; c < 4; ++c) {
      const std::int64_t value = row.gone ? 0 : row.*kBestCounters[c];
      if (row.snapshot <= baseline_ || value < last[c]) base[c] = value;
      last[c] = value;
    }
  }
  for (int c = 0; c < 4; ++c) {
    best_[c].push_back({user.name, last[c] - base[c]});
    all_time_[c].push_back({user.name, last[c]});
  }
}

void BoardTrends::AddArea(const TrendArea& area) {
  if (snapshots_.empty()) return;
  const std::int64_t first = snapshots_.front().id;
  AreaDays sum{"", std::vector<std::int64_t>(calls_.size())};
  bool any = false;
  for (std::size_t i = 0; i < area.rows.size(); ++i) {
    const TrendAreaRow& row = area.rows[i];
    if (row.name.empty()) continue;  // no area record: no area to post in
    sum.name = row.name;
    std::int64_t grown = 0;
    if (i == 0 || area.rows[i - 1].name.empty()) {
      // A new area counts from zero; those of the first snapshot were there before.
      grown = row.snapshot == first ? 0 : row.active;
    } else if (area.rows[i - 1].name == row.name) {
      grown = Growth(area.rows[i - 1].active, row.active);
    }  // a new name is another area from then on: it starts from its count
    const int day = DayIndex(row.snapshot);
    if (day < 0 || grown == 0) continue;
    sum.days[day] += grown;
    any = true;
  }
  if (any) areas_.push_back(std::move(sum));
}

TrendFigures BoardTrends::Sum(TrendBucket bucket, TrendRange range,
                              const std::vector<const std::vector<std::int64_t>*>& days,
                              const std::vector<std::string>& names) const {
  const Buckets buckets(bucket, TrendSpan{First(range), options_.today});
  TrendFigures figures{buckets.Labels(), {}};
  for (std::size_t s = 0; s < days.size(); ++s) {
    TrendSeries series{names[s], std::vector<std::int64_t>(buckets.Count())};
    for (std::size_t d = 0; d < days[s]->size(); ++d) {
      const int at = buckets.Index(first_day_ + static_cast<std::int64_t>(d));
      if (at >= 0) series.values[at] += (*days[s])[d];
    }
    figures.series.push_back(std::move(series));
  }
  return figures;
}

TrendFigures BoardTrends::CallsPer(TrendBucket bucket, TrendRange range) const {
  return Sum(bucket, range, {&calls_}, {"Calls"});
}

TrendFigures BoardTrends::MessagesPer(TrendBucket bucket, TrendRange range, int busiest) const {
  // The range's total of each area, to find the busiest.
  const std::int64_t from = DayNumber(First(range)) - first_day_;
  std::vector<std::pair<std::int64_t, std::size_t>> totals;
  std::vector<std::int64_t> all(calls_.size());
  for (std::size_t a = 0; a < areas_.size(); ++a) {
    std::int64_t total = 0;
    for (std::size_t d = 0; d < all.size(); ++d) {
      all[d] += areas_[a].days[d];
      if (static_cast<std::int64_t>(d) >= from) total += areas_[a].days[d];
    }
    if (total > 0) totals.emplace_back(total, a);
  }
  std::stable_sort(totals.begin(), totals.end(),
                   [](const auto& x, const auto& y) { return x.first > y.first; });
  std::vector<const std::vector<std::int64_t>*> days{&all};
  std::vector<std::string> names{"All areas"};
  for (std::size_t i = 0; i < totals.size() && static_cast<int>(i) < busiest; ++i) {
    days.push_back(&areas_[totals[i].second].days);
    names.push_back(areas_[totals[i].second].name);
  }
  return Sum(bucket, range, days, names);
}

TrendFigures BoardTrends::ActiveCallersPerWeek(TrendRange range) const {
  const Buckets buckets(TrendBucket::kWeek, TrendSpan{First(range), options_.today});
  return TrendFigures{buckets.Labels(), {{"Callers", active_weeks_[static_cast<int>(range)]}}};
}

TrendFigures BoardTrends::NewUsersPerMonth(TrendRange range) const {
  return Sum(TrendBucket::kMonth, range, {&new_users_}, {"New users"});
}

PeriodBest BoardTrends::Ranking(const std::vector<BestUser> (&users)[4]) const {
  PeriodBest best;
  best.uploaders = Ranked(users[0], options_.best_count);
  best.downloaders = Ranked(users[1], options_.best_count);
  best.callers = Ranked(users[2], options_.best_count);
  best.writers = Ranked(users[3], options_.best_count);
  return best;
}

PeriodBest BoardTrends::Best() const {
  PeriodBest best = Ranking(best_);
  best.before_history = before_history_;
  return best;
}

PeriodBest BoardTrends::AllTimeBest() const { return Ranking(all_time_); }

}  // namespace tly
