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

FileFault RunReportPhase(const RunState& run, FileSystem& files, GeneratorConsole& console) {
  ReportStyle style;
  std::unique_ptr<ReplaceBatch> screens = files.BeginReplace();
  const ReportTarget target{run, style, *screens, console};
  for (const ProductionStep& step : kProductionOrder) {
    if (!run.config.IsSelected(step.screen)) continue;
    console.StatusLine(10, 11, step.label, Attr(4, 0));
    for (Encoding encoding : kEncodings) {
      if (!MakeByte(run.config, encoding)) continue;
      SelectEncoding(style, encoding, console);
      const std::string name =
          std::string(Info(step.screen).stem) + std::string(Extension(encoding));
      if (FileFault fault = WriteScreen(target, step.screen, run.config.ScreenDir.Str() + name)) {
        // The screens written before this one are put in place, as each would have been at
        // its close; the failed one and those after it keep their previous files. The first
        // fault is the one the run reports.
        (void)screens->Commit();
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
      (void)screens->Commit();
      return fault;
    }
  }
  const CommitResult committed = screens->Commit();
  if (committed.error != 0) return FileFault::RuntimeError(committed.error, committed.path);
  return FileFault{};
}

}  // namespace tly
