#include "editor/editor_run.h"

#include <optional>
#include <string>

#include "common/file_fault.h"
#include "common/message_path.h"
#include "common/stopwatch.h"
#include "editor/config_file.h"
#include "editor/directories_screen.h"
#include "editor/editor_session.h"
#include "editor/ra_lookup.h"
#include "editor/security_screen.h"
#include "editor/selection_screen.h"
#include "editor/title_band.h"
#include "editor/title_screen.h"
#include "editor/unwanted_users_screen.h"
#include "editor/various_screen.h"
#include "ui/error_box.h"

namespace tly {
namespace {

// The new-file values, with the name and directories of the RemoteAccess configuration.
void TakeRaDefaults(const RaLookup& lookup, ConfigRecord& record) {
  record.BbsName.Assign(lookup.fields.system_name.View());
  record.SystemDir.Assign(lookup.fields.system_dir.View());
  record.MsgBaseDir.Assign(lookup.fields.msg_base_dir.View());
  record.ScreenDir.Assign(lookup.fields.display_dir.View());
}

// On a terminal the lookup's console line; without one the same line on standard error,
// naming the program.
void ShowLookupFailure(Terminal& terminal, const RaLookupFailure& failure) {
  if (terminal.FullScreen()) {
    terminal.WriteLine(failure.line);
  } else {
    // The console line without its "■ " mark.
    terminal.WriteErrorLine(ProgramLine("tlycfg", std::string_view(failure.line).substr(2), ""));
  }
}

// The box of a configuration file that cannot be read or written; the run ends with the
// error number.
int ShowFault(EditorSession& session, const FileFault& fault) {
  ShowErrorBox(session.screen, session.terminal, ErrorTable::kEditor, fault);
  return fault.error;
}

// After ESC in any field: the title band, four tones, the message; the run ends with 0.
int ShowCancelScreen(EditorSession& session) {
  Screen& screen = session.screen;
  TitleBand(screen);
  session.terminal.Present(screen);
  for (int hertz : {1200, 600, 1200, 600}) session.terminal.Tone(hertz, 200);
  screen.Write(14, 6, "<ESC> Pressed, Installation Procedure Canceled!", 0x9E);
  screen.SetCursor(1, 8);
  session.terminal.Present(screen);
  return 0;
}

// The exit code when the screen ended the run, after the cancel screen or the error box.
std::optional<int> EndOfRun(EditorSession& session, const ScreenEnd& end) {
  if (end.fault) return ShowFault(session, end.fault);
  if (end.escaped) return ShowCancelScreen(session);
  return std::nullopt;
}

void ShowClosingMessage(EditorSession& session) {
  Screen& screen = session.screen;
  TitleBand(screen);
  screen.Write(3, 6, "\xFE TLY Configuration File (" + session.file_name.Str() + ") Created.",
               Attr(11, 0));
  screen.Write(3, 7, "\xFE Thanks for using the TLY -Package!", Attr(11, 0));
  screen.SetCursor(1, 10);
  session.terminal.Present(screen);
}

}  // namespace

int RunEditor(Terminal& terminal, Clock& clock, FileSystem& files, const Environment& environment) {
  EditorSession session(terminal, clock, files);
  InitStopwatch(clock, session.reading);
  // The lookup's failure lines are plain console lines: they are given with or without a
  // full-screen terminal.
  const RaLookup lookup = ReadRaConfig(environment, files);
  if (lookup.failure) {
    ShowLookupFailure(terminal, lookup.failure);
    return lookup.failure.code;
  }
  TakeRaDefaults(lookup, session.record);
  if (!terminal.FullScreen() || !terminal.HasKeyboard()) {
    terminal.WriteErrorLine(
        "tlycfg: a full-screen editor needs a terminal for its input and output "
        "(see tlycfg --help)");
    return kExitNoTerminal;
  }
  ShowTitleScreen(session);
  DrawWorkFrame(session);
  using ScreenStep = ScreenEnd (*)(EditorSession&);
  for (ScreenStep step : {VariousScreen, DirectoriesScreen, UnwantedUsersScreen, SelectionScreen}) {
    if (const std::optional<int> code = EndOfRun(session, step(session))) return *code;
  }
  if (session.record.IsSelected(ScreenId::kSecl)) {
    if (const std::optional<int> code = EndOfRun(session, SecurityScreen(session))) return *code;
  }
  if (FileFault fault = WriteConfigFile(session)) return ShowFault(session, fault);
  ShowClosingMessage(session);
  return 0;
}

}  // namespace tly
