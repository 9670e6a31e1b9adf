#pragma once
// A bounded top-N table: room for 50 entries, best first, of which the first N take part.
// Candidates stream in one at a time; only those that make the table are stored.

#include <array>
#include <cstdint>
#include <string_view>

#include "common/counted_string.h"

namespace tly {

inline constexpr int kRankingRoom = 50;

struct RankEntry {
  CountedString<35> Name;
  std::uint32_t Value = 0;  // value and area tables; 0 marks an empty entry
  std::int32_t Date = 0;    // last callers: YYMMDD; 0 marks an empty entry
  std::uint16_t Time = 0;   // last callers: HHMM
};

struct RankingTable {
  // The used length: the report's Top X count, at most 50 (a larger count is taken as 50).
  int N = 0;
  std::array<RankEntry, kRankingRoom> entries;  // entries[0] is position 1

  // Empties all 50 entries and sets the used length from a Top X byte.
  void Clear(int top_count);
  // A value or area candidate: enters only above the value of entry N; equal values go after
  // their equals.
  void Offer(std::string_view name, std::uint32_t value);
  // A last-call candidate: ordered by date, then time; one equal to entry N replaces it.
  void OfferLastCall(std::string_view name, std::int32_t date, std::uint16_t time);

  // The acceptance tests of Offer and OfferLastCall: they look at entry N alone.
  bool Accepts(std::uint32_t value) const { return N > 0 && value > entries[N - 1].Value; }
  bool AcceptsLastCall(std::int32_t date, std::uint16_t time) const {
    if (N == 0) return false;
    const RankEntry& last = entries[N - 1];
    return last.Date < date || (last.Date == date && last.Time <= time);
  }

  const RankEntry& At(int position) const { return entries[position - 1]; }
};

}  // namespace tly
