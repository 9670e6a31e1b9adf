#include "generator/reports/report_phase.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "generator/reports/figures_json.h"
#include "generator/reports/file_report.h"
#include "generator/reports/last_callers_report.h"
#include "generator/reports/ranked_list_report.h"
#include "generator/reports/report_frame.h"
#include "generator/reports/security_report.h"
#include "generator/reports/select_encoding.h"
#include "generator/reports/system_report.h"
#include "model/screen.h"

namespace tly {
namespace {

bool MakeByte(const ConfigRecord& c, Encoding encoding) {
  switch (encoding) {
    case Encoding::kAsc:
      return c.MakeAsc != 0;
    case Encoding::kAns:
      return c.MakeAns != 0;
    case Encoding::kAvt:
      return c.MakeAvt != 0;
  }
  return false;
}

// The screen's file in the current encoding.
std::string WriteScreen(const ReportInput& input, ScreenId screen) {
  if (const RankedListInstance* list = RankedListOf(screen)) {
    return WriteRankedListReport(input, *list);
  }
  switch (screen) {
    case ScreenId::kLast:
      return WriteLastCallersReport(input);
    case ScreenId::kFile:
      return WriteFileReport(input);
    case ScreenId::kSyst:
      return WriteSystemReport(input);
    case ScreenId::kSecl:
      return WriteSecurityReport(input);
    default:
      return {};
  }
}

}  // namespace

FileFault StageOutputFile(ReplaceBatch& batch, const std::string& path, std::string_view bytes) {
  const WriteResult result = batch.Stage(
      path, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  if (result.error == 0) return FileFault{};
  if (!result.created) return FileFault::ErrorBox(result.error, result.path);
  return FileFault::RuntimeError(result.error, result.path);
}

FileFault RunReportPhase(const RunState& run, FileSystem& files, GeneratorConsole& console,
                         TurnWait wait) {
  ReportStyle style;
  std::unique_ptr<ReplaceBatch> screens = files.BeginReplace(std::move(wait));
  const ReportInput input{run, style};
  for (const ScreenInfo& screen : kScreens) {
    if (!run.config.IsSelected(screen.id)) continue;
    console.StatusLine(10, 11, screen.label, Attr(4, 0));
    for (Encoding encoding : kEncodings) {
      if (!MakeByte(run.config, encoding)) continue;
      SelectEncoding(style, encoding, console);
      const std::string name = std::string(screen.stem) + std::string(Extension(encoding));
      const std::string path = run.config.ScreenDir.Str() + name;
      // A failed screen drops the batch: no screen is replaced, the new ones written before
      // it included, so the board never shows a mix of this run's screens and the last's.
      if (FileFault fault = StageOutputFile(*screens, path, WriteScreen(input, screen.id))) {
        return fault;
      }
    }
  }
  // The figures and the trends page go in place with the screens they agree with.
  const std::string figures = run.figures_path.empty() ? "" : FiguresJson(run);
  const std::pair<const std::string*, const std::string*> pages[] = {
      {&run.figures_path, &figures},
      {&run.charts_path, &run.charts_page},
  };
  for (const auto& [path, bytes] : pages) {
    if (path->empty()) continue;
    if (FileFault fault = StageOutputFile(*screens, *path, *bytes)) {
      return fault;
    }
  }
  const CommitResult committed = screens->Commit();
  if (committed.error != 0) {
    FileFault fault = FileFault::RuntimeError(committed.error, committed.path);
    // A rename failing part way has put some screens in place: the sysop is told how many.
    if (committed.replaced > 0 && committed.replaced < committed.staged) {
      fault.detail = std::to_string(committed.replaced) + " of " +
                     std::to_string(committed.staged) + " files replaced, the others kept";
    }
    return fault;
  }
  return FileFault{};
}

}  // namespace tly
