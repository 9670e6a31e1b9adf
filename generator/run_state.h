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
  // Where the run's tables go as JSON, beside the screens; empty for none.
  std::string figures_path;
};

// BbsName padded on the left with blanks to 30 characters; a longer name stays whole.
std::string MakeBbsNameLine(const ConfigRecord& config);

}  // namespace tly
