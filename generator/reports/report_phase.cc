#include "generator/reports/report_phase.h"

#include <string>

#include "console/screen.h"
#include "generator/reports/file_report.h"
#include "generator/reports/last_callers_report.h"
#include "generator/reports/ranked_list_report.h"
#include "generator/reports/report_frame.h"
#include "generator/reports/security_report.h"
#include "generator/reports/select_encoding.h"
#include "generator/reports/system_report.h"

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

void WriteScreen(const ReportTarget& target, ScreenId screen, std::string_view path) {
  if (const RankedListInstance* list = RankedListOf(screen)) {
    WriteRankedListReport(target, path, *list);
    return;
  }
  switch (screen) {
    case ScreenId::kLast:
      WriteLastCallersReport(target, path);
      break;
    case ScreenId::kFile:
      WriteFileReport(target, path);
      break;
    case ScreenId::kSyst:
      WriteSystemReport(target, path);
      break;
    case ScreenId::kSecl:
      WriteSecurityReport(target, path);
      break;
    default:
      break;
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

void RunReportPhase(const RunState& run, FileSystem& files, GeneratorConsole& console) {
  ReportStyle style;
  const ReportTarget target{run, style, files, console};
  for (const ProductionStep& step : kProductionOrder) {
    if (!run.Config.IsSelected(step.screen)) continue;
    console.StatusLine(10, 11, step.label, Attr(4, 0));
    for (Encoding encoding : kEncodings) {
      if (!MakeByte(run.Config, encoding)) continue;
      SelectEncoding(style, encoding, console);
      const std::string name =
          std::string(Info(step.screen).stem) + std::string(Extension(encoding));
      WriteScreen(target, step.screen, run.Config.ScreenDir.Str() + name);
    }
  }
}

}  // namespace tly
