#pragma once
// What one editor run owns: its screen and field kit, the configuration being edited, the name
// of its file, and the platform it runs on.

#include "common/config_record.h"
#include "common/counted_string.h"
#include "common/file_fault.h"
#include "common/stopwatch.h"
#include "editor/field_end.h"
#include "editor/field_kit.h"
#include "model/screen.h"
#include "os/clock.h"
#include "os/file_system.h"
#include "os/terminal.h"

namespace tly {

// Slots of the saved screens: the empty work frame, and the selection screen before its first
// question.
inline constexpr int kWorkFrameSlot = 1;
inline constexpr int kSelectionSlot = 2;

struct EditorSession {
  EditorSession(Terminal& t, Clock& c, FileSystem& f)
      : terminal(t), clock(c), files(f), kit(screen, t) {}
  EditorSession(const EditorSession&) = delete;
  EditorSession& operator=(const EditorSession&) = delete;

  Terminal& terminal;
  Clock& clock;
  FileSystem& files;
  Screen screen;
  FieldKit kit;
  ClockReading reading;
  ConfigRecord record = NewConfigRecord();
  CountedString<30> file_name = CountedString<30>("TLY.CFG");
};

// How one of the editor's screens ended: gone through, left with ESC (nothing is written), or
// stopped by a configuration file that exists but cannot be read.
struct ScreenEnd {
  bool escaped = false;
  FileFault fault;

  static ScreenEnd Of(Ending ending) { return {ending == Ending::kEsc, {}}; }
  static ScreenEnd Of(FieldEnd end) { return Of(end.ending); }
};

// A screen's title, centred in the top line of the frame.
inline void WriteScreenTitle(Screen& screen, std::string_view title) {
  screen.WriteCentred(5, title, Attr(12, 0));
}

}  // namespace tly
