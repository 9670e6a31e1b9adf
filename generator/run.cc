#include "generator/run.h"

#include <array>
#include <memory>
#include <new>
#include <vector>

#include "common/ascii_case.h"
#include "common/config_record.h"
#include "common/error_box.h"
#include "common/program_exit.h"
#include "common/ra_records.h"
#include "common/stopwatch.h"
#include "generator/generator_console.h"
#include "generator/generator_options.h"
#include "generator/generator_screens.h"
#include "generator/message_pass.h"
#include "generator/reports/report_phase.h"
#include "generator/run_state.h"
#include "generator/user_pass.h"

namespace tly {
namespace {

constexpr std::uint8_t kStatusColour = Attr(11, 0);
constexpr int kMissingConfigExit = 2;

[[noreturn]] void FileError(GeneratorConsole& console, int error) {
  ShowErrorBox(console.screen(), console.terminal(), ErrorTable::kGenerator, error);
}

void ShowHelp(GeneratorConsole& console) {
  if (console.FullScreen()) {
    DrawHelpScreen(console.screen());
    console.Show();
  } else {
    console.terminal().WriteLine(kHelpTitle);
    console.terminal().WriteLine(kUsageLine);
  }
}

void ShowMissingConfig(GeneratorConsole& console) {
  if (console.FullScreen()) {
    DrawMissingConfigScreen(console.screen());
    console.Show();
  } else {
    console.terminal().WriteLine(kErrorReportTitle);
    console.terminal().WriteLine(kMissingConfigLine);
  }
}

// The title screen and the status panel. Without a terminal there is no title screen to
// look at, so there is nothing to wait for.
void ShowStatusScreen(GeneratorConsole& console, Clock& clock, ClockReading& reading) {
  if (console.FullScreen()) {
    DrawTitleScreen(console.screen());
    console.Show();
    WaitThreeSeconds(clock, reading);
    console.screen().Clear();
  }
  DrawStatusPanel(console.screen());
  console.Show();
}

void ReadConfiguration(const std::string& name, FileSystem& files, GeneratorConsole& console,
                       RunState& run) {
  console.StatusLine(4, 4, "\xFE Reading Configuration File", kStatusColour);
  OpenResult opened = files.OpenRead(name, Share::kDenyNone);
  if (opened.error != 0) FileError(console, opened.error);
  // A short file reads its missing bytes as zero.
  std::array<std::uint8_t, kConfigRecordSize> record{};
  const ReadResult read = opened.file->ReadAt(0, record);
  if (read.error != 0) FileError(console, read.error);
  opened.file.reset();
  run.Config = DecodeConfigRecord(std::span<const std::uint8_t>(record.data(), read.bytes));
  run.BbsNameLine = MakeBbsNameLine(run.Config);
}

// CONFIG.RA must be there and readable; none of its fields is used.
void CheckRaConfig(const RunState& run, FileSystem& files, GeneratorConsole& console) {
  OpenResult opened = files.OpenRead(run.Config.SystemDir.Str() + "CONFIG.RA", Share::kDenyNone);
  if (opened.error != 0) FileError(console, opened.error);
  std::vector<std::uint8_t> record(kRaConfigRecordSize);
  const ReadResult read = opened.file->ReadAt(0, record);
  if (read.error != 0) FileError(console, read.error);
}

void ReportDesqview(const MultitaskerInfo& multitasker, GeneratorConsole& console) {
  if (multitasker.DesqviewPresent)
    console.StatusLine(6, 19, DesqviewLine(multitasker), kStatusColour);
}

void PrepareTables(Clock& clock, RunState& run) {
  run.Tables.ClearAll(run.Config);
  run.Totals = RunTotals{};
  run.TodayDate = MakeTodayDate(clock.Today());
}

void AnnounceReports(GeneratorConsole& console) {
  console.StatusLine(4, 10, "\xFE Creating ASC/ANS/AVT Files!", kStatusColour);
  console.Draw(6, 11, "\xC0\xC4\x10 ", kStatusColour);
  console.Draw(6, 13, "ASC        ANS       AVT  ", kStatusColour);
}

void Finish(GeneratorConsole& console) {
  console.screen().Clear();
  console.CursorLine("\xFE Done...", kStatusColour);
}

int Run(const std::vector<std::string>& parameters, GeneratorConsole& console, Clock& clock,
        FileSystem& files) {
  if (const GeneratorOption option = FindGeneratorOption(parameters, files);
      option != GeneratorOption::kNone) {
    return AnswerGeneratorOption(option, parameters, console.terminal());
  }
  const MultitaskerInfo multitasker = DetectDesqview();
  ClockReading reading;
  InitStopwatch(clock, reading);

  if (parameters.empty()) {
    ShowHelp(console);
    return 0;
  }
  const std::string name = ConfigFileName(parameters.front());
  // No directory entry has an empty name.
  if (name.empty() || !files.Exists(name)) {
    ShowMissingConfig(console);
    return kMissingConfigExit;
  }

  ShowStatusScreen(console, clock, reading);
  auto run = std::make_unique<RunState>();
  ReadConfiguration(name, files, console, *run);
  CheckRaConfig(*run, files, console);
  ReportDesqview(multitasker, console);
  PrepareTables(clock, *run);
  RunMessagePass(*run, files, console);
  RunUserPass(*run, files, console);
  AnnounceReports(console);
  RunReportPhase(*run, files, console);
  Finish(console);
  return 0;
}

void ShowRuntimeError(GeneratorConsole& console, int number) {
  const std::string line = "Runtime error " + std::to_string(number);
  if (console.FullScreen()) {
    console.CursorLine(line, Attr(7, 0));
  } else {
    console.terminal().WriteErrorLine(line);
  }
}

}  // namespace

std::string ConfigFileName(std::string_view parameter) { return AsciiUpperCase(parameter); }

int RunGenerator(const std::vector<std::string>& parameters, Terminal& terminal, Clock& clock,
                 FileSystem& files) {
  GeneratorConsole console(terminal);
  int fatal = 0;
  try {
    return Run(parameters, console, clock, files);
  } catch (const ProgramExit& exit) {
    return exit.code;
  } catch (const FatalRuntimeError& error) {
    fatal = error.number;
  } catch (const std::bad_alloc&) {
    fatal = 203;
  }
  ShowRuntimeError(console, fatal);
  return fatal;
}

}  // namespace tly
