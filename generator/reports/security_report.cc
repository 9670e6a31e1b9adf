/*
 * Builds the box of security levels in one pass over the table in the configuration, joining each
 * row by its index with the user count in the run totals. Everything goes through one ReportFile,
 * opened with the head and closed after the sums, so the order of the calls is the order of the
 * bytes. Body lines bring 60 characters and EndBodyLine adds the last blank, the border and the
 * shadow.
 */
#include "generator/reports/security_report.h"

#include <cstdint>

#include "common/statistic_screens.h"
#include "generator/reports/number_format.h"
#include "generator/reports/summary_lines.h"

namespace tly {

using namespace frame_char;

namespace {

// The rules under the user column: five rule characters in columns 54 to 58.
void WriteUserColumnRule(ReportFile& r, char rule) {
  const ColourPalette& p = r.Palette();
  r.Put(p.FrameColour);
  r.Put(kVertical);
  r.Blanks(52);
  r.Put(p.BodyColour);
  r.Put(std::string(5, rule));
  r.Blanks(3);
  EndBodyLine(r);
}

// The total and deleted lines, whose text starts in column 10 under the descriptions.
void WriteIndentedLine(ReportFile& r, const std::string& text) {
  const ColourPalette& p = r.Palette();
  r.Put(p.FrameColour);
  r.Put(kVertical);
  r.Blanks(8);
  r.Put(p.BodyColour);
  r.Put(text);
  EndBodyLine(r);
}

}  // namespace

std::string WriteSecurityReport(const ReportInput& input) {
  const ConfigRecord& c = input.run.config;
  const RunTotals& t = input.run.totals;
  ReportFile r = OpenReport(input, c.HeaderOf(ScreenId::kSecl));
  const ColourPalette& p = r.Palette();

  // The sum is 16 bits wide and wraps: 65535 and 2 users give 1.
  const std::uint16_t total_users = TotalSecurityUsers(t);

  r.Put(p.FrameColour);
  r.Put(kVertical);
  r.Put(p.HeadingColour);
  r.Put(" SecLv  Security Description        Time   DLkb     Users   ");
  EndLineWithoutReset(r);

  r.Put(p.FrameColour);
  r.Put(kVertical);
  r.Blanks(1);
  r.Put(std::string(5, kSingle));
  r.Blanks(2);
  r.Put(std::string(25, kSingle));
  r.Blanks(3);
  r.Put(std::string(4, kSingle));
  r.Blanks(3);
  r.Put(std::string(4, kSingle));
  r.Blanks(5);
  r.Put(std::string(5, kSingle));
  // With these 4 blanks the line already has its 61 characters, so the border is put directly
  // instead of through EndBodyLine, which would add another blank.
  r.Blanks(4);
  r.Put(kVertical);
  EndWithShadow(r);

  for (int i = 0; i < kSecurityRowCount; ++i) {
    if (c.SecDescription[i].Empty()) continue;  // a row not in use
    r.Put(p.FrameColour);
    r.Put(kVertical);
    r.Blanks(1);
    r.Put(p.BodyColour);
    r.PutNumber(c.SecLevel[i], 5);
    r.Blanks(2);
    r.PutBoardText(c.SecDescription[i].View(), 25);
    r.Blanks(4);
    r.PutNumber(c.SecTime[i], 3);
    r.Blanks(3);
    // The width is a minimum: a limit of 10000 takes five places and moves the right border one
    // column.
    r.PutNumber(c.SecDlKb[i], 4);
    r.Blanks(5);
    r.PutNumber(t.SecurityLevelUsers[i], 5);
    r.Blanks(3);
    EndBodyLine(r);
  }

  WriteUserColumnRule(r, kSingle);
  // The figure ends in column 58 like the user column: border, 8 blanks, 45 characters of text, 4
  // digits.
  WriteIndentedLine(
      r, "Total Users                                  " + PaddedNumber(total_users, 4) + "   ");
  WriteUserColumnRule(r, kDouble);
  WriteIndentedLine(r, "Including " + PaddedNumber(t.DeletedUsers, 3) +
                           " Deleted Users!                        ");

  return CloseReport(r);
}

}  // namespace tly
