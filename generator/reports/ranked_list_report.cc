/*
 * Prints the seven ranked screens with one routine. A row of kRankedLists ties a screen to its
 * ranking table and column header; RankedListOf finds the row, and WriteRankedListReport writes
 * header, rule and filled entries from it, so the screens differ in data only.
 */
#include "generator/reports/ranked_list_report.h"

namespace tly {

// "Nº" is N and the code page 437 byte 0xA7; it stands in columns 5 and 6 of the line.
const std::array<RankedListInstance, 7> kRankedLists = {{
    {ScreenId::kArea, &RankingTables::AreasTable,
     "   N\xa7   Name of Message Area                  Total Messages"},
    {ScreenId::kUlkb, &RankingTables::UploadKbTable,
     "   N\xa7   Username                               Uploaded  KB "},
    {ScreenId::kDlkb, &RankingTables::DownloadKbTable,
     "   N\xa7   Username                              Downloaded KB "},
    {ScreenId::kUltm, &RankingTables::UploadTimesTable,
     "   N\xa7   Username                              Uploaded Files"},
    {ScreenId::kDltm, &RankingTables::DownloadTimesTable,
     "   N\xa7   Username                                 DL Files   "},
    {ScreenId::kCall, &RankingTables::CallsTable,
     "   N\xa7   Username                               Total  Calls "},
    {ScreenId::kMsgs, &RankingTables::MessagesTable,
     "   N\xa7   Username                              Total Messages"},
}};

// The pointer refers to the constant array, so it stays valid and is not to be freed.
const RankedListInstance* RankedListOf(ScreenId screen) {
  for (const RankedListInstance& instance : kRankedLists) {
    if (instance.screen == screen) return &instance;
  }
  return nullptr;
}

std::string WriteRankedListReport(const ReportInput& input, const RankedListInstance& instance) {
  const RunState& run = input.run;
  ReportFile r = OpenReport(input, run.config.HeaderOf(instance.screen));
  const ColourPalette& p = r.Palette();

  r.Put(p.FrameColour);
  r.Put(frame_char::kVertical);
  r.Put(p.HeadingColour);
  r.Put(instance.column_header);
  // The header's 60 characters rely on this call for the blank before the border.
  EndLineWithoutReset(r);

  WriteColumnRule(r);

  // The member pointer picks this instance's table out of the run's tables.
  const RankingTable& table = run.tables.*instance.table;
  for (int position = 1; position <= table.N && position <= kRankingRoom; ++position) {
    const RankEntry& entry = table.At(position);
    // The position still advances, so later entries keep their numbers.
    if (entry.Value == 0) continue;  // an empty entry, wherever it stands
    BeginRankLine(r, position);
    r.PutBoardText(entry.Name.View(), 35);
    r.Blanks(6);
    // 999999 just fills the field; a seventh digit moves the border right.
    r.PutNumber(entry.Value, 6);
    r.Blanks(5);
    EndBodyLine(r);
  }

  return CloseReport(r);
}

}  // namespace tly
