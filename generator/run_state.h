#pragma once
// Everything one generator run owns from the configuration read to the last report: the
// passes fill it, the report writers only read it.

#include <array>
#include <string>

#include "common/config_record.h"
#include "common/counted_string.h"
#include "common/ra_records.h"
#include "generator/ranking_table.h"
#include "generator/run_totals.h"
#include "os/clock.h"

namespace tly {

struct RankingTables {
  RankingTable UploadKbTable;
  RankingTable DownloadKbTable;
  RankingTable UploadTimesTable;
  RankingTable DownloadTimesTable;
  RankingTable CallsTable;
  RankingTable MessagesTable;
  RankingTable LastCallersTable;
  RankingTable AreasTable;

  // Empties all eight, each with its screen's Top X count from the configuration.
  void ClearAll(const ConfigRecord& config);
};

// When the run began, in the board's local time.
struct RunMoment {
  CalendarDate date;
  TimeOfDay time;
  int utc_offset_minutes = 0;
};

// What the run's figures count: all-time totals, or the growth over a period of the history.
struct RunPeriod {
  std::string name = "all-time";  // or "day", "week", "month", "year", "Nd" as --period has it
  RunMoment counted_from;         // a period's: the snapshot its figures count from
  bool before_history = false;    // a period's: it began before the first snapshot
};

struct RunState {
  ConfigRecord config;
  std::string BbsNameLine;  // BbsName padded on the left to 30 characters, never cut
  RankingTables tables;
  RunTotals totals;
  MsgInfoRecord msg_info;
  // The name of each area record of MESSAGES.RA, [0] for area 1; empty without one.
  std::array<CountedString<35>, kMsgInfoAreas> area_names{};
  CountedString<8> TodayDate;  // MM-DD-YY
  RunMoment made;
  RunPeriod period;
  // Where the run's tables go as JSON, beside the screens; empty for none.
  std::string figures_path;
  // Where the trends page goes, and the page; empty for none.
  std::string charts_path;
  std::string charts_page;
};

// BbsName padded on the left with blanks to 30 characters; a longer name stays whole.
std::string MakeBbsNameLine(const ConfigRecord& config);

}  // namespace tly
