/*
 * Keeps each table sorted by insertion: a candidate that beats or ties entry N as its kind
 * requires is walked up to its place, and the entries below shift down by one.
 */
#include "generator/ranking_table.h"

#include <algorithm>

namespace tly {

void RankingTable::Clear(int top_count) {
  N = std::clamp(top_count, 0, kRankingRoom);
  entries.fill(RankEntry{});
}

void RankingTable::Offer(std::string_view name, std::uint32_t value) {
  if (!Accepts(value)) return;
  int p = N;
  while (p > 0 && value > At(p).Value) --p;
  ++p;
  // Make room: entries p .. N-1 move one place down, the old entry N falls out.
  for (int i = N; i > p; --i) entries[i - 1] = entries[i - 2];
  entries[p - 1] = RankEntry{CountedString<35>(name), value, 0, 0};
}

void RankingTable::OfferLastCall(std::string_view name, std::int32_t date, std::uint16_t time) {
  if (!AcceptsLastCall(date, time)) return;
  int p = N;
  while (p > 0 && At(p).Date < date) --p;
  // Step back below the last newer or same-day entry, then climb by time. With 1200 and 1000 on
  // one day and an older third entry, a call at 1100 that day goes 3, 2, 3, 2.
  if (p != N) ++p;
  while (p > 1 && At(p - 1).Time < time && At(p - 1).Date <= date) --p;
  for (int i = N; i > p; --i) entries[i - 1] = entries[i - 2];
  entries[p - 1] = RankEntry{CountedString<35>(name), 0, date, time};
}

}  // namespace tly
