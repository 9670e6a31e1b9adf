#include "generator/reports/report_phase.h"

#include <memory>
#include <string>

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

FileFault RunReportPhase(const RunState& run, FileSystem& files, GeneratorConsole& console) {
  ReportStyle style;
  std::unique_ptr<ReplaceBatch> screens = files.BeginReplace();
  const ReportTarget target{run, style, *screens, console};
  for (const ScreenInfo& screen : kScreens) {
    if (!run.config.IsSelected(screen.id)) continue;
    console.StatusLine(10, 11, screen.label, Attr(4, 0));
    for (Encoding encoding : kEncodings) {
      if (!MakeByte(run.config, encoding)) continue;
      SelectEncoding(style, encoding, console);
      const std::string name = std::string(screen.stem) + std::string(Extension(encoding));
      if (FileFault fault = WriteScreen(target, screen.id, run.config.ScreenDir.Str() + name)) {
        // The screens written before this one are put in place, as each would have been at
        // its close; the failed one and those after it keep their previous files. The first
        // fault is the one the run reports.
        (void)screens->Commit();
        return fault;
      }
    }
  }
  // The figures go in place with the screens they agree with.
  if (!run.figures_path.empty()) {
    if (FileFault fault = StageOutputFile(*screens, run.figures_path, FiguresJson(run))) {
      (void)screens->Commit();
      return fault;
    }
  }
  const CommitResult committed = screens->Commit();
  if (committed.error != 0) return FileFault::RuntimeError(committed.error, committed.path);
  return FileFault{};
}

}  // namespace tly
