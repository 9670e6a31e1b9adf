#pragma once
// The frame every statistic screen shares: a 63-column box of code page 437 lines with a
// shadow, the title and banner lines, and the pause prompt. A writer opens a report, adds its
// own body lines and closes it, which gives the file's bytes; the report phase alone writes
// them.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "common/counted_string.h"
#include "generator/reports/select_encoding.h"
#include "generator/run_state.h"

namespace tly {

// What every writer reads: the run's records and the current encoding.
struct ReportInput {
  const RunState& run;
  const ReportStyle& style;
};

// The one open report: the bytes written so far.
class ReportFile {
 public:
  // Room for the largest screen from the start, so that the bytes are never moved as they
  // grow.
  static constexpr std::size_t kTypicalSize = 8 * 1024;

  explicit ReportFile(const ReportInput& input) : input_(input) { bytes_.reserve(kTypicalSize); }

  const RunState& Run() const { return input_.run; }
  const ColourPalette& Palette() const { return input_.style.palette; }
  bool AvatarMode() const { return input_.style.modes.AvatarMode; }
  const FramePieces& Frame() const { return *input_.style.frame; }
  const std::string& Bytes() const { return bytes_; }
  // The bytes, handed over: the report is done with them.
  std::string TakeBytes() { return std::move(bytes_); }

  void Put(std::string_view bytes) { bytes_ += bytes; }
  void Put(char byte) { bytes_ += byte; }
  void Blanks(int count) { bytes_.append(count, ' '); }
  // Board text (a name, a header) with its control characters as blanks, padded on the
  // right with blanks to `width`; a longer text is not cut.
  void PutBoardText(std::string_view text, int width = 0);
  // A number in plain decimal, padded on the left with blanks to `width`, never cut.
  void PutNumber(std::int64_t value, int width);
  // n copies of one character: written out in ASC and ANS, as the AVATAR repeat-pattern
  // command in AVT.
  void PutRun(char ch, int count);
  void LineEnd() { bytes_ += "\r\n"; }

 private:
  const ReportInput& input_;
  std::string bytes_;
};

// Starts the report with the top border, the title line with the header, the banner line and
// the separator.
ReportFile OpenReport(const ReportInput& input, const CountedString<27>& header);

// The rule under a ranked list's column header.
void WriteColumnRule(ReportFile& report);

// The left part of a ranked-list line up to the position and the blanks after it; position 1
// is the blinking leader.
void BeginRankLine(ReportFile& report, int position);

// The shadow colour, the two shadow characters and the line end: how every line of the box
// but the top border ends.
void EndWithShadow(ReportFile& report);

// The right border, the shadow and the line end of a body line: the shadow colour first, which
// in ANS ends the blink of a leader line, then EndLineWithoutReset.
void EndBodyLine(ReportFile& report);

// The frame colour, a blank, the right border, the shadow and the line end, with no shadow
// colour in front: for the lines whose ends their layout gives without it.
void EndLineWithoutReset(ReportFile& report);

// The bottom of the box, the shadow line and the pause prompt: the report is complete, and
// these are its file's bytes.
[[nodiscard]] std::string CloseReport(ReportFile& report);

}  // namespace tly
