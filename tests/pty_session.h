#pragma once
// Runs a built program in a pseudo-terminal and reads its output back through a terminal
// emulator (libvterm), so that a test can look at the screen a user would see: the text of a
// row, the colours of a cell, and what stays on the terminal after the program ended.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/process_runner.h"

struct VTerm;
struct VTermScreen;

namespace tly::testing {

// One cell of the emulated screen, in PC colour numbers.
struct VtCell {
  std::string text;  // the cell's character as UTF-8 (a space for an empty cell)
  int fg;            // 0-15: bold or bright colours give 8-15; the default foreground is 7
  int bg;            // 0-7 (8-15 only if a program sets a bright background); default 0
  bool blink;
};

class PtySession {
 public:
  struct Options {
    std::vector<std::string> argv;
    // Instead of a program: this function, run in a child of the test process whose standard
    // input, output and error are the terminal; its result is the exit code. A test runs a
    // program's run this way with a fake clock, so that no title screen takes real seconds.
    std::function<int()> body;
    std::vector<std::pair<std::string, std::string>> env;  // added to / overriding ours
    std::string cwd;                                       // empty: the current directory
    int columns = 80;
    int rows = 25;
  };

  // Starts the program or the body (TERM=xterm-256color unless `env` sets TERM).
  explicit PtySession(const Options& options);
  ~PtySession();  // kills the child if it is still running
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  // Types the bytes, as a user's terminal would send them.
  void Send(std::string_view bytes);
  // Reads output until the program has taken in every byte typed so far (in the raw mode of a
  // full-screen program: a line being edited counts as taken in), so that what is typed next
  // arrives apart from it; false when it did not, or is gone.
  bool WaitUntilTypedIsRead(int timeout_ms = kHangMs);
  // Reads output until the text stands on one row of the emulated screen.
  bool WaitForText(std::string_view utf8, int timeout_ms = kHangMs);
  // 1-based row, as UTF-8, every column (empty cells as spaces).
  std::string RowText(int row);
  // `length` cells of a row from a 1-based column, as UTF-8: RowText's bytes are not columns
  // once a row holds a non-ASCII character.
  std::string Text(int column, int row, int length);
  // 1-based column and row.
  VtCell CellAt(int column, int row);
  // The exit code (128 + signal when killed by one), -1 on timeout. Output is read meanwhile
  // and to its end, so the screen afterwards is what the terminal shows after the program.
  int WaitForExit(int timeout_ms = kHangMs);
  // Reads and emulates output for this long.
  void Pump(int milliseconds);

  // The cursor, 1-based, and whether the program hid it.
  int CursorColumn() const { return cursor_column_; }
  int CursorRow() const { return cursor_row_; }
  bool CursorVisible() const { return cursor_visible_; }
  // Bell characters the terminal received.
  int Bells() const { return bells_; }
  // Everything the program wrote, raw.
  const std::string& Output() const { return output_; }
  // Changes the terminal's size, as a user resizing the window (the child gets SIGWINCH).
  void Resize(int columns, int rows);

 private:
  // Reads what is there, waiting at most `wait_ms` for the first bytes; false once the
  // terminal is closed (the child and everything it started are gone).
  bool ReadOutput(int wait_ms);
  void Feed(const char* bytes, std::size_t length);
  bool ScreenHas(std::string_view utf8);
  bool Reap(int wait_flags);

  friend struct PtySessionCallbacks;  // libvterm's callbacks update the cursor and bells

  int master_ = -1;
  int pid_ = -1;
  bool exited_ = false;
  int exit_code_ = -1;
  int columns_, rows_;
  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  int cursor_column_ = 1, cursor_row_ = 1;
  bool cursor_visible_ = true;
  int bells_ = 0;
  std::string output_;
};

}  // namespace tly::testing
