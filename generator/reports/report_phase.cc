#include "generator/reports/report_phase.h"

#include <memory>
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

FileFault WriteScreen(const ReportTarget& target, ScreenId screen, std::string_view path) {
  if (const RankedListInstance* list = RankedListOf(screen)) {
    return WriteRankedListReport(target, path, *list);
  }
  switch (screen) {
    case ScreenId::kLast:
      return WriteLastCallersReport(target, path);
    case ScreenId::kFile:
      return WriteFileReport(target, path);
    case ScreenId::kSyst:
      return WriteSystemReport(target, path);
    case ScreenId::kSecl:
      return WriteSecurityReport(target, path);
    default:
      return FileFault{};
  }
}

}  // namespace

const std::array<ProductionStep, kScreenCount> kProductionOrder = {{
    {ScreenId::kArea, "Most Active MSG Areas "},
    {ScreenId::kUlkb, "Best Uploaders (KB)   "},
    {ScreenId::kDlkb, "Best Downloaders (KB) "},
    {ScreenId::kUltm, "Best Uploaders (Times)"},
    {ScreenId::kDltm, "Best Downloaders (TM) "},
    {ScreenId::kCall, "Best Callers          "},
    {ScreenId::kMsgs, "Best Message Writers  "},
    {ScreenId::kLast, "Last Users (Date/Time)"},
    {ScreenId::kFile, "The File Report       "},
    {ScreenId::kSyst, "The System Report     "},
    {ScreenId::kSecl, "The Security Report   "},
}};

FileFault RunReportPhase(const RunState& run, FileSystem& files, GeneratorConsole& console,
                         TurnWait wait) {
  ReportStyle style;
  std::unique_ptr<ReplaceBatch> screens = files.BeginReplace(std::move(wait));
  const ReportTarget target{run, style, *screens, console};
  for (const ProductionStep& step : kProductionOrder) {
    if (!run.config.IsSelected(step.screen)) continue;
    console.StatusLine(10, 11, step.label, Attr(4, 0));
    for (Encoding encoding : kEncodings) {
      if (!MakeByte(run.config, encoding)) continue;
      SelectEncoding(style, encoding, console);
      const std::string name =
          std::string(Info(step.screen).stem) + std::string(Extension(encoding));
      // A failed screen drops the batch: no screen is replaced, the new ones written before
      // it included, so the board never shows a mix of this run's screens and the last's.
      if (FileFault fault = WriteScreen(target, step.screen, run.config.ScreenDir.Str() + name)) {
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
