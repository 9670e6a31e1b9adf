#pragma once
// The frame every statistic screen shares: a 63-column box of code page 437 lines with a
// shadow, the title and banner lines, and the pause prompt. A writer opens a report, adds its
// own body lines and closes it; then the file is written whole into the run's batch of screens,
// which puts them all in place together at the end of the report phase.

#include <cstdint>
#include <string>
#include <string_view>

#include "common/counted_string.h"
#include "common/file_fault.h"
#include "generator/generator_console.h"
#include "generator/reports/select_encoding.h"
#include "generator/run_state.h"
#include "os/file_system.h"

namespace tly {

// The 48 characters after "TLY 1.00" and four blanks in every banner.
inline constexpr std::string_view kBannerCredit =
    "Caller statistics for your bulletin board system";

// Code page 437 bytes of the frame.
namespace frame_char {
inline constexpr char kTopLeft = '\xd5';      // ╒
inline constexpr char kTopRight = '\xb8';     // ╕
inline constexpr char kBottomLeft = '\xd4';   // ╘
inline constexpr char kBottomRight = '\xbe';  // ╛
inline constexpr char kDouble = '\xcd';       // ═
inline constexpr char kSingle = '\xc4';       // ─
inline constexpr char kVertical = '\xb3';     // │
inline constexpr char kShadow = '\xb0';       // ░
}  // namespace frame_char

// What every writer reads and writes through: the run's records, the current encoding, the
// batch the screens are written into and the console of the encoding marker.
struct ReportTarget {
  const RunState& run;
  const ReportStyle& style;
  ReplaceBatch& screens;
  GeneratorConsole& console;
};

// The one open report: its path and the bytes written so far.
class ReportFile {
 public:
  ReportFile(const ReportTarget& target, std::string_view path) : target_(target), path_(path) {}

  const RunState& Run() const { return target_.run; }
  const ColourPalette& Palette() const { return target_.style.palette; }
  bool AvatarMode() const { return target_.style.modes.AvatarMode; }
  const ReportTarget& Target() const { return target_; }
  const std::string& Path() const { return path_; }
  const std::string& Bytes() const { return bytes_; }

  void Put(std::string_view bytes) { bytes_ += bytes; }
  void Put(char byte) { bytes_ += byte; }
  void Blanks(int count) { bytes_.append(count, ' '); }
  // n copies of one character: written out in ASC and ANS, as the AVATAR repeat-pattern
  // command in AVT.
  void PutRun(char ch, int count);
  void LineEnd() { bytes_ += "\r\n"; }

 private:
  const ReportTarget& target_;
  std::string path_;
  std::string bytes_;
};

// Starts the report at the path (ScreenDir followed directly by the file name) with the top
// border, the title line with the header, the banner line and the separator.
ReportFile OpenReport(const ReportTarget& target, std::string_view path,
                      const CountedString<27>& header);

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

// The bottom of the box, the shadow line and the pause prompt: the report is complete.
void CloseReport(ReportFile& report);

// Writes the closed report's file into the batch, to replace any earlier one of its name when
// the batch is committed. A file that cannot be created is an error-box fault (naming the
// folder when the folder refused it); a write failing after the create is a fatal run-time
// error.
[[nodiscard]] FileFault WriteReportFile(const ReportFile& report);

// Writes any of the run's output files into the batch, with the faults of WriteReportFile.
[[nodiscard]] FileFault StageOutputFile(ReplaceBatch& batch, const std::string& path,
                                        std::string_view bytes);

}  // namespace tly
