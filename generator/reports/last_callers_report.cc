/*
 * Prints the last callers table as a framed list. WriteLastCallersReport opens the report, writes
 * a column header and a rule, then a line for each dated entry in table order, and closes it. The
 * two text functions turn the packed date and time numbers into fixed-width texts.
 */
#include "generator/reports/last_callers_report.h"

#include "common/statistic_screens.h"
#include "generator/reports/number_format.h"

namespace tly {
namespace {

std::string ZeroPadded(std::int64_t value, std::size_t digits) {
  std::string text = std::to_string(value);
  if (text.size() < digits) text.insert(0, digits - text.size(), '0');
  return text;
}

}  // namespace

std::string LastCallDateText(std::int32_t date) {
  // 50115 is padded to 050115, reordered to 011505 and ends as 01-15-05. The hyphen at 4 goes in
  // first, while the indexes still count digits only.
  std::string text = ZeroPadded(date, 6);
  text = text.substr(2) + text.substr(0, 2);  // YYMMDD -> MMDDYY
  text.insert(4, 1, '-');
  text.insert(2, 1, '-');
  return text;
}

std::string LastCallTimeText(std::uint16_t time) {
  std::string text = ZeroPadded(time, 4);
  text.insert(2, 1, ':');
  // Cuts a fifth digit: 12345 becomes 12:345, then 12:34.
  text.resize(5);
  return text;
}

std::string WriteLastCallersReport(const ReportInput& input) {
  using namespace frame_char;
  const RunState& run = input.run;
  ReportFile r = OpenReport(input, run.config.HeaderOf(ScreenId::kLast));
  const ColourPalette& p = r.Palette();

  r.Put(p.FrameColour);
  r.Put(kVertical);
  r.Put(p.HeadingColour);
  r.Put("   N\xa7   Username                              Date     Time ");
  EndLineWithoutReset(r);

  // Its own rule, plain characters in every encoding.
  r.Put(p.FrameColour);
  r.Put(kVertical);
  r.Blanks(2);
  r.Put(std::string(3, kSingle));
  r.Blanks(3);
  r.Put(std::string(35, kSingle));
  r.Blanks(1);
  r.Put(std::string(8, kSingle));
  r.Blanks(3);
  r.Put(std::string(5, kSingle));
  // The 61st character, written here because EndWithShadow follows the border.
  r.Blanks(1);
  r.Put(kVertical);
  EndWithShadow(r);

  const RankingTable& table = run.tables.LastCallersTable;
  for (int position = 1; position <= table.N && position <= kRankingRoom; ++position) {
    const RankEntry& entry = table.At(position);
    // Later entries keep their own position numbers, so a gap shows in the list.
    if (entry.Date == 0) continue;  // an empty entry
    BeginRankLine(r, position);
    r.PutBoardText(entry.Name.View(), 35);
    r.Blanks(1);
    r.Put(LastCallDateText(entry.Date));
    r.Blanks(2);
    r.Put(PadLeft(LastCallTimeText(entry.Time), 6));
    EndBodyLine(r);
  }

  return CloseReport(r);
}

}  // namespace tly
