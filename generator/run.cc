#include "generator/run.h"

#include <array>
#include <cstdio>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "common/config_record.h"
#include "common/file_fault.h"
#include "common/message_path.h"
#include "common/ra_records.h"
#include "common/stopwatch.h"
#include "common/turn_wait.h"
#include "generator/generator_console.h"
#include "generator/generator_options.h"
#include "generator/generator_screens.h"
#include "generator/history_run.h"
#include "generator/history_trends.h"
#include "generator/message_pass.h"
#include "generator/reports/report_phase.h"
#include "generator/run_state.h"
#include "generator/user_pass.h"
#include "ui/error_box.h"

namespace tly {
namespace {

constexpr std::uint8_t kStatusColour = Attr(11, 0);
constexpr int kMissingConfigExit = 2;
constexpr std::string_view kProgram = "tly";

void ShowHelp(GeneratorConsole& console) {
  if (console.FullScreen()) {
    DrawHelpScreen(console.screen());
    console.Show();
  } else {
    console.terminal().WriteLine(kHelpTitle);
    console.terminal().WriteLine(kUsageLine);
  }
}

// The screen's message is also one line on standard error, as every failure is, naming where
// the file was looked for.
void ShowMissingConfig(GeneratorConsole& console, FileSystem& files, std::string_view parameter) {
  if (console.FullScreen()) {
    DrawMissingConfigScreen(console.screen());
    console.Show();
  }
  // The screen's line without its "■ " mark; a full-screen terminal prints it below the
  // screen when the program has ended, since the screen does not say where it looked.
  const std::string where = files.HostPathOf(parameter);
  console.terminal().WriteErrorLine(ProgramLine(kProgram, kMissingConfigLine.substr(2), where));
  if (const std::string hint = UnmappedDriveLine(kProgram, where); !hint.empty()) {
    console.terminal().WriteErrorLine(hint);
  }
}

// The title screen and the status panel. Without a terminal there is neither to look at, so
// there is nothing to wait for and nothing to draw.
void ShowStatusScreen(GeneratorConsole& console, Clock& clock, ClockReading& reading) {
  if (!console.FullScreen()) return;
  DrawTitleScreen(console.screen());
  console.Show();
  WaitThreeSeconds(clock, reading, console.terminal());
  console.screen().Clear();
  DrawStatusPanel(console.screen());
  console.Show();
}

// A failed open or read of the configuration file is for the error box. `parameter` is the
// name as given, which names the same file to the case-insensitive lookup and keeps the case
// of a missing name in a message.
FileFault ReadConfiguration(const std::string& name, std::string_view parameter, FileSystem& files,
                            GeneratorConsole& console, RunState& run) {
  console.StatusLine(4, 4, "\xFE Reading Configuration File", kStatusColour);
  const OpenResult opened = files.OpenRead(name, Share::kDenyNone);
  if (opened.error != 0) return FileFault::ErrorBox(opened.error, std::string(parameter));
  // A short file reads its missing bytes as zero.
  std::array<std::uint8_t, kConfigRecordSize> record{};
  const ReadResult read = opened.file->ReadAt(0, record);
  if (read.error != 0) return FileFault::ErrorBox(read.error, std::string(parameter));
  run.config = DecodeConfigRecord(std::span<const std::uint8_t>(record.data(), read.bytes));
  run.BbsNameLine = MakeBbsNameLine(run.config);
  return {};
}

// CONFIG.RA must be there and readable; none of its fields is used. A failure is for the error
// box, a failed read too.
FileFault CheckRaConfig(const RunState& run, FileSystem& files) {
  const std::string path = run.config.SystemDir.Str() + "CONFIG.RA";
  const OpenResult opened = files.OpenRead(path, Share::kDenyNone);
  if (opened.error != 0) return FileFault::ErrorBox(opened.error, path);
  std::vector<std::uint8_t> record(kRaConfigRecordSize);
  const ReadResult read = opened.file->ReadAt(0, record);
  if (read.error != 0) return FileFault::ErrorBox(read.error, path);
  return {};
}

void PrepareTables(Clock& clock, RunState& run) {
  run.tables.ClearAll(run.config);
  run.totals = RunTotals{};
  const CalendarDate today = clock.Today();
  run.TodayDate = MakeTodayDate(today);
  run.made = RunMoment{today, clock.Now(), clock.UtcOffsetMinutes()};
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

// On a terminal the run-time library's line at the cursor; with or without one a line on
// standard error that also names the program and, when known, the file (a full-screen
// terminal prints it below the screen once the program has ended).
// A detail (how many screens a failed commit replaced) follows: on a terminal on the next
// line, on standard error on the same line.
void ShowRuntimeError(GeneratorConsole& console, int number, std::string_view path,
                      std::string_view detail = {}) {
  const std::string line = "Runtime error " + std::to_string(number);
  if (console.FullScreen()) {
    console.CursorLine(line, Attr(7, 0));
    if (!detail.empty()) console.CursorLine(detail, Attr(7, 0));
  }
  std::string plain = ProgramLine(kProgram, line, path);
  if (!detail.empty()) plain += ": " + std::string(detail);
  console.terminal().WriteErrorLine(plain);
}

// Shows a pass's fault as its kind asks and gives the exit code: the error number. A line on
// standard error names the file where the sysop finds it on the host.
int ShowFault(GeneratorConsole& console, FileSystem& files, FileFault fault) {
  fault.path = files.HostPathOf(fault.path);
  if (fault.kind == FileFault::Kind::kRuntimeError) {
    ShowRuntimeError(console, fault.error, fault.path, fault.detail);
  } else {
    ShowErrorBox(console.screen(), console.terminal(), ErrorTable::kGenerator, fault);
  }
  return fault.error;
}

// A history that cannot be used: the error box with a short text, and the line on standard
// error with the whole message and the file. The exit code says what went wrong.
int ShowHistoryFault(GeneratorConsole& console, const HistoryFault& fault) {
  ShowErrorMessage(console.screen(), console.terminal(), fault.ShortMessage(),
                   {ProgramLine(kProgram, fault.Message(), fault.path)});
  return fault.ExitCode();
}

// tly --history FILE --check: the database's own check, line by line; no run.
int CheckHistory(const std::string& path, Clock& clock, Terminal& terminal) {
  std::unique_ptr<SqliteHistory> history;
  std::vector<std::string> problems;
  HistoryFault fault = SqliteHistory::Open(path, SqliteHistory::Mode::kRead, clock, history);
  if (!fault) fault = history->Check(problems);
  if (fault) {
    terminal.WriteErrorLine(ProgramLine(kProgram, fault.Message(), fault.path));
    return fault.ExitCode();
  }
  for (const std::string& problem : problems) terminal.WriteLine(problem);
  if (!problems.empty()) {
    terminal.WriteErrorLine(ProgramLine(kProgram, "history is damaged", path));
    return 1;
  }
  terminal.WriteLine(ProgramLine(kProgram, "history is sound", path));
  return 0;
}

std::string PeriodLine(const Period& period) {
  switch (period.kind) {
    case Period::Kind::kDay:
      return "\xFE Screens of Today";
    case Period::Kind::kWeek:
      return "\xFE Screens of this Week";
    case Period::Kind::kMonth:
      return "\xFE Screens of this Month";
    case Period::Kind::kYear:
      return "\xFE Screens of this Year";
    case Period::Kind::kDays:
      return "\xFE Screens of the last " + std::to_string(period.days) + "d";
  }
  return {};
}

int Run(const std::vector<std::string>& arguments, GeneratorConsole& console, Clock& clock,
        FileSystem& files) {
  const GeneratorCommand command = ParseGeneratorCommand(arguments, files);
  if (command.option != GeneratorOption::kNone) {
    return AnswerGeneratorOption(command, console.terminal());
  }
  if (command.check) return CheckHistory(command.history_path, clock, console.terminal());
  const std::vector<std::string>& parameters = command.parameters;
  // No multitasker runs on this platform, so the status screen has no line for one.
  ClockReading reading;
  InitStopwatch(clock, reading);

  if (parameters.empty()) {
    ShowHelp(console);
    return 0;
  }
  const std::string name = ConfigFileName(parameters.front());
  // No directory entry has an empty name.
  if (name.empty() || !files.Exists(name)) {
    ShowMissingConfig(console, files, parameters.front());
    return kMissingConfigExit;
  }

  ShowStatusScreen(console, clock, reading);
  auto run = std::make_unique<RunState>();
  run->figures_path = command.figures_path;
  if (FileFault fault = ReadConfiguration(name, parameters.front(), files, console, *run)) {
    return ShowFault(console, files, fault);
  }
  if (FileFault fault = CheckRaConfig(*run, files)) return ShowFault(console, files, fault);
  PrepareTables(clock, *run);
  std::unique_ptr<HistoryRun> history;
  if (!command.history_path.empty()) {
    console.StatusLine(4, 15, "\xFE Recording History", kStatusColour);
    if (HistoryFault f = HistoryRun::Start(command.history_path, clock, history)) {
      return ShowHistoryFault(console, f);
    }
  }
  if (FileFault fault = RunMessagePass(*run, files, console)) {
    return ShowFault(console, files, fault);
  }
  if (history) {
    if (HistoryFault f = history->RecordBoard(*run)) return ShowHistoryFault(console, f);
  }
  if (FileFault fault = RunUserPass(*run, files, console, history.get())) {
    return ShowFault(console, files, fault);
  }
  if (history) {
    if (HistoryFault f = history->RecordUsers(static_cast<std::size_t>(run->totals.UserCount))) {
      return ShowHistoryFault(console, f);
    }
    if (command.period) {
      console.StatusLine(4, 16, PeriodLine(*command.period), kStatusColour);
      PeriodNote note;
      if (HistoryFault f = history->ApplyPeriod(*command.period, *run, note)) {
        return ShowHistoryFault(console, f);
      }
      const LocalTime& from = note.counted_from;
      run->period = RunPeriod{PeriodText(*command.period),
                              RunMoment{{from.year, from.month, from.day},
                                        {from.hour, from.minute, from.second},
                                        run->made.utc_offset_minutes},
                              note.before_history};
      if (note.before_history) {
        const LocalTime& t = note.counted_from;
        char line[40];
        std::snprintf(line, sizeof line, "\xFE History begins %02d-%02d-%02d %02d:%02d", t.month,
                      t.day, t.year % 100, t.hour, t.minute);
        console.StatusLine(4, 17, line, kStatusColour);
      }
    }
    // The screens are replaced only once the snapshot is in.
    if (HistoryFault f = history->Commit()) return ShowHistoryFault(console, f);
    // The trends page comes from the history with this run in it, and goes in place with the
    // screens.
    if (!command.charts_path.empty()) {
      console.StatusLine(4, 18, "\xFE Drawing the Trends", kStatusColour);
      if (HistoryFault f = MakeTrendsPage(command.history_path, clock, *run, run->charts_page)) {
        return ShowHistoryFault(console, f);
      }
      run->charts_path = command.charts_path;
    }
  }
  AnnounceReports(console);
  // Another run writing in the screen folder goes first; this one says so and waits.
  TurnWait wait = WaitForTurn(clock, [&console](std::string_view) {
    console.StatusLine(4, 15, "\xFE Waiting for another run...", kStatusColour);
  });
  if (FileFault fault = RunReportPhase(*run, files, console, std::move(wait))) {
    return ShowFault(console, files, fault);
  }
  Finish(console);
  return 0;
}

}  // namespace

int RunGenerator(const std::vector<std::string>& parameters, Terminal& terminal, Clock& clock,
                 FileSystem& files) {
  GeneratorConsole console(terminal);
  try {
    return Run(parameters, console, clock, files);
  } catch (const std::bad_alloc&) {
    // Exhausted memory is the run-time error 203.
    constexpr int kOutOfMemory = 203;
    ShowRuntimeError(console, kOutOfMemory, "");
    return kOutOfMemory;
  }
}

}  // namespace tly
