#include "generator/reports/report_frame.h"

#include <cstdint>
#include <span>

#include "generator/reports/board_text.h"
#include "generator/reports/number_format.h"

namespace tly {
using namespace frame_char;

void EndWithShadow(ReportFile& r) {
  r.Put(r.Palette().ShadowColour);
  r.Put(kShadow);
  r.Put(kShadow);
  r.LineEnd();
}

void ReportFile::PutRun(char ch, int count) {
  if (AvatarMode()) {
    bytes_ += {'\x16', '\x19', '\x01', ch, static_cast<char>(count)};
  } else {
    bytes_.append(count, ch);
  }
}

ReportFile OpenReport(const ReportTarget& target, std::string_view path,
                      const CountedString<27>& header) {
  ReportFile r(target, path);
  const ColourPalette& p = r.Palette();

  r.Put(p.ScreenStart);
  r.Put(p.FrameColour);
  r.Put(kTopLeft);
  r.PutRun(kDouble, 61);
  r.Put(kTopRight);
  r.LineEnd();

  // The title line continues in the frame colour of the top border.
  r.Put(kVertical);
  r.Blanks(1);
  r.Put(p.TitleColour);
  r.Put(PadRight(BoardText(header.View()), 27));
  r.Blanks(2);
  r.Put(BoardText(target.run.BbsNameLine));
  EndLineWithoutReset(r);

  r.Put(p.FrameColour);
  r.Put(kVertical);
  r.Blanks(1);
  r.Put(p.BannerColour);
  r.Put("TLY 1.00    ");
  r.Put(kBannerCredit);
  r.Put(p.FrameColour);
  r.Put(kVertical);
  EndWithShadow(r);

  r.Put(p.FrameColour);
  r.Put(kVertical);
  r.PutRun(kSingle, 61);
  r.Put(kVertical);
  EndWithShadow(r);
  return r;
}

void WriteColumnRule(ReportFile& r) {
  r.Put(r.Palette().FrameColour);
  r.Put(kVertical);
  r.Blanks(2);
  r.Put(std::string(3, kSingle));  // plain in every encoding
  r.Blanks(3);
  r.PutRun(kSingle, 35);
  r.Blanks(3);
  r.PutRun(kSingle, 14);
  r.Blanks(1);
  r.Put(kVertical);
  EndWithShadow(r);
}

void BeginRankLine(ReportFile& r, int position) {
  const ColourPalette& p = r.Palette();
  r.Put(p.FrameColour);
  r.Put(kVertical);
  r.Blanks(3);
  if (position == 1) {
    r.Put(p.LeaderColour);
    if (r.AvatarMode()) r.Put("\x16\x02");  // AVATAR blink on
  } else {
    r.Put(p.BodyColour);
  }
  r.Put(PaddedNumber(position, 2));
  r.Blanks(3);
}

void EndBodyLine(ReportFile& r) {
  r.Put(r.Palette().ShadowColour);
  EndLineWithoutReset(r);
}

void EndLineWithoutReset(ReportFile& r) {
  r.Put(r.Palette().FrameColour);
  r.Blanks(1);
  r.Put(kVertical);
  EndWithShadow(r);
}

void CloseReport(ReportFile& r) {
  const ColourPalette& p = r.Palette();
  r.Put(p.FrameColour);
  r.Put(kBottomLeft);
  r.PutRun(kDouble, 61);
  r.Put(kBottomRight);
  EndWithShadow(r);

  r.Blanks(2);
  r.PutRun(kShadow, 63);
  r.LineEnd();
  r.LineEnd();

  r.Put(p.PromptColour);
  r.Blanks(18);
  r.Put("Press [");
  r.Put(p.PromptKeyColour);
  r.Put("ENTER");
  r.Put(p.PromptColour);
  r.Put("] to continue.");
  r.Put("\x01\x0c");  // the BBS waits for Enter, then clears the screen
  r.LineEnd();
}

namespace {

// The folder part of a path as the program named it, with its closing separator.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  if (slash != std::string::npos) return path.substr(0, slash + 1);
  if (path.size() >= 2 && path[1] == ':') return path.substr(0, 2);
  return path;
}

}  // namespace

FileFault StageOutputFile(ReplaceBatch& batch, const std::string& path, std::string_view bytes) {
  const WriteResult result = batch.Stage(
      path, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  if (result.error == 0) return FileFault{};
  if (!result.created) {
    return FileFault::ErrorBox(result.error, result.folder_refused ? FolderOf(path) : path);
  }
  return FileFault::RuntimeError(result.error, path);
}

FileFault WriteReportFile(const ReportFile& r) {
  return StageOutputFile(r.Target().screens, r.Path(), r.Bytes());
}

}  // namespace tly
