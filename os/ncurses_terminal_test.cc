// The full-screen terminal, run in a child process on a pseudo-terminal: keys typed in the
// forms terminals send them arrive as key codes, a small terminal gets its message, and the
// last screen is printed again on the normal terminal at the end.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/keys.h"
#include "os/open_terminal.h"
#include "os/terminal.h"
#include "tests/pty_session.h"

namespace tly {
namespace {

constexpr int kReady = -100;  // reported by the child once its screen is presented

// A child process whose standard input and output are a pseudo-terminal. The child reports
// integers (key codes) to the parent through a pipe.
class TerminalChild {
 public:
  TerminalChild(int columns, int rows, const std::function<void(int report)>& body,
                std::vector<std::pair<const char*, const char*>> env = {}) {
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return;
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    std::fflush(nullptr);
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      close(pipe_fds[0]);
      setenv("TERM", "xterm-256color", 1);
      for (const auto& [name, value] : env) setenv(name, value, 1);
      program_invocation_short_name = const_cast<char*>("tly");
      body(pipe_fds[1]);
      _exit(0);
    }
    close(pipe_fds[1]);
    report_ = pipe_fds[0];
    fcntl(master_, F_SETFL, O_NONBLOCK);
  }
  ~TerminalChild() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
    if (report_ >= 0) close(report_);
  }

  static void Report(int fd, int value) { (void)!write(fd, &value, sizeof value); }

  void Type(const std::string& bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void Resize(int columns, int rows) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    ioctl(master_, TIOCSWINSZ, &size);
  }

  // Reads the terminal's output and the reports for this long, or until `until` is true.
  void Pump(int milliseconds, const std::function<bool()>& until = nullptr) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < deadline && !(until && until())) {
      pollfd fds[2] = {{master_, POLLIN, 0}, {report_, POLLIN, 0}};
      if (poll(fds, 2, 10) <= 0) continue;
      char buffer[4096];
      if (fds[0].revents & POLLIN) {
        const ssize_t n = read(master_, buffer, sizeof buffer);
        if (n > 0) output_.append(buffer, static_cast<std::size_t>(n));
      }
      if (fds[1].revents & POLLIN) {
        int value;
        if (read(report_, &value, sizeof value) == sizeof value) reports_.push_back(value);
      }
      // Both sides closed and read to their end: the child is gone.
      if ((fds[0].revents & (POLLHUP | POLLERR)) && !(fds[0].revents & POLLIN) &&
          (fds[1].revents & POLLHUP) && !(fds[1].revents & POLLIN))
        break;
    }
  }
  bool WaitForReports(std::size_t count) {
    Pump(testing::kHangMs, [&] { return reports_.size() >= count; });
    return reports_.size() >= count;
  }
  bool WaitForOutput(const std::string& text) {
    Pump(testing::kHangMs, [&] { return output_.find(text) != std::string::npos; });
    return output_.find(text) != std::string::npos;
  }
  int WaitForExit() {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(testing::kHangMs);
    while (std::chrono::steady_clock::now() < deadline) {
      Pump(10);
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        Pump(50);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
    }
    return -1;
  }

  std::string& Output() { return output_; }
  std::vector<int>& Reports() { return reports_; }

 private:
  pid_t pid_ = -1;
  int master_ = -1;
  int report_ = -1;
  bool exited_ = false;
  std::string output_;
  std::vector<int> reports_;
};

// The child's program: shows a screen, then reports every key until Enter or the end.
void ShowAndReportKeys(int report) {
  std::unique_ptr<Terminal> terminal = OpenTerminal();
  if (!terminal->FullScreen()) _exit(2);
  Screen screen;
  screen.Write(1, 1, "Hello", Attr(14, 1));
  screen.Write(1, 2, "\xC9\xCD\xBB", Attr(7, 0));
  screen.Write(1, 3, "Blinking", 0x9E);
  screen.SetCursor(5, 7);
  terminal->Present(screen);
  TerminalChild::Report(report, kReady);
  for (;;) {
    const int k = terminal->ReadKey();
    TerminalChild::Report(report, k);
    if (k == key::kEnter || k == key::kNone) break;
  }
  terminal->Close();
}

// A long escape delay: the test's own pauses, however slow the machine, never split a
// sequence.
const std::vector<std::pair<const char*, const char*>> kPatientEscape = {{"ESCDELAY", "3000"}};

TEST(NcursesTerminal, KeysArriveInEveryFormTerminalsSend) {
  TerminalChild child(80, 25, ShowAndReportKeys, kPatientEscape);
  ASSERT_TRUE(child.WaitForReports(1));
  ASSERT_EQ(child.Reports()[0], kReady);
  child.Type("\x1b[A\x1bOB\x1b[H\x1bOF\x1b[1~\x1b[4~\x1b[7~\x1b[8~\x1b[2~\x1b[3~");
  child.Type(
      "\x1b[21~\x18\x1b[Z\x1b"
      "d\t\x7f"
      "a\xc3\xa9");
  child.Type("\x1b[2");  // a sequence that arrives in two pieces
  child.Pump(20);
  child.Type("1~\r");
  ASSERT_TRUE(child.WaitForReports(20));
  const std::vector<int> expected = {
      kReady,     key::kUp,  key::kDown,      key::kHome,   key::kEnd, key::kHome, key::kEnd,
      key::kHome, key::kEnd, key::kInsert,    key::kDelete, key::kF10, key::kF10,  key::kShiftTab,
      key::kAltD, key::kTab, key::kBackspace, 'a',          key::kF10, key::kEnter};
  EXPECT_EQ(child.Reports(), expected);
  EXPECT_EQ(child.WaitForExit(), 0);
}

// ESC alone becomes the ESC key once the escape delay has passed without more bytes; the wait
// is for its report, however long the machine takes.
TEST(NcursesTerminal, EscAloneIsTheEscKey) {
  TerminalChild child(80, 25, ShowAndReportKeys, {{"ESCDELAY", "20"}});
  ASSERT_TRUE(child.WaitForReports(1));
  child.Type("\x1b");
  ASSERT_TRUE(child.WaitForReports(2));
  child.Type("\r");
  ASSERT_TRUE(child.WaitForReports(3));
  EXPECT_EQ(child.Reports(), (std::vector<int>{kReady, key::kEsc, key::kEnter}));
  EXPECT_EQ(child.WaitForExit(), 0);
}

// A vt100's F10 is ESC O x, which the built-in forms read as the keypad's 8: the terminal
// description's own string wins there. Its arrows are the built-in ones.
TEST(NcursesTerminal, KeysOfTheTerminalDescriptionWork) {
  TerminalChild child(80, 25, ShowAndReportKeys, {{"TERM", "vt100"}, {"ESCDELAY", "3000"}});
  ASSERT_TRUE(child.WaitForReports(1));
  child.Type("\x1bOx\x1bOA\r");
  ASSERT_TRUE(child.WaitForReports(4));
  EXPECT_EQ(child.Reports(), (std::vector<int>{kReady, key::kF10, key::kUp, key::kEnter}));
  EXPECT_EQ(child.WaitForExit(), 0);
}

// A child on a terminal of the size, read back through a terminal emulator.
testing::PtySession::Options OnTerminal(int columns, int rows, std::function<int()> body) {
  testing::PtySession::Options options;
  options.body = std::move(body);
  options.columns = columns;
  options.rows = rows;
  return options;
}

// Presents the screen, waits for Enter and ends the session.
int ShowUntilEnter(const Screen& screen) {
  program_invocation_short_name = const_cast<char*>("tly");
  std::unique_ptr<Terminal> terminal = OpenTerminal();
  if (!terminal->FullScreen()) return 2;
  terminal->Present(screen);
  while (terminal->ReadKey() != key::kEnter) {
  }
  terminal->Close();
  return 0;
}

TEST(NcursesTerminal, SmallTerminalGetsAMessageUntilItGrows) {
  Screen screen;
  screen.Write(1, 1, "Hello", Attr(14, 1));
  testing::PtySession session(OnTerminal(80, 25, [&] { return ShowUntilEnter(screen); }));
  ASSERT_TRUE(session.WaitForText("Hello"));
  session.Resize(79, 23);
  EXPECT_TRUE(session.WaitForText(
      "tly needs a terminal of at least 80 x 24 characters (this one is 79 x 23)."));
  session.Resize(80, 23);
  EXPECT_TRUE(session.WaitForText("(this one is 80 x 23)."));
  session.Resize(80, 24);
  EXPECT_TRUE(session.WaitForText("Hello"));
  session.Send("\r");
  EXPECT_EQ(session.WaitForExit(), 0);
}

// 80 x 24 shows rows 1 to 24, all the programs' screens use; what stands on row 25 moves the
// picture up a row rather than being lost.
TEST(NcursesTerminal, ATerminalOf24RowsShowsTheScreen) {
  struct Case {
    const char* name;
    int rows;
    bool row_25;
    int shift;  // rows the picture moved up
  } cases[] = {
      {"25 rows", 25, false, 0},
      {"25 rows with row 25", 25, true, 0},
      {"24 rows", 24, false, 0},
      {"24 rows with row 25", 24, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen screen;
    screen.Fill({1, 1, 80, 24}, 0xB1, Attr(3, 0));
    screen.Write(3, 1, "top row", Attr(14, 0));
    screen.Write(3, 24, "row 24", Attr(11, 0));
    if (c.row_25) screen.Write(3, 25, "row 25", Attr(12, 0));
    screen.SetCursorVisible(false);
    testing::PtySession session(OnTerminal(80, c.rows, [&] { return ShowUntilEnter(screen); }));
    ASSERT_TRUE(session.WaitForText("row 24"));
    if (c.row_25) {
      ASSERT_TRUE(session.WaitForText("row 25"));
    }
    EXPECT_EQ(session.Text(3, 24 - c.shift, 6), "row 24");
    EXPECT_EQ(session.CellAt(3, 24 - c.shift).fg, 11);
    EXPECT_EQ(session.Text(1, 12 - c.shift, 2), "\u2592\u2592");
    if (c.shift == 0) {
      EXPECT_EQ(session.Text(3, 1, 7), "top row");
      EXPECT_EQ(session.CellAt(3, 1).fg, 14);
    }
    if (c.row_25) {
      EXPECT_EQ(session.Text(3, 25 - c.shift, 6), "row 25");
      EXPECT_EQ(session.CellAt(3, 25 - c.shift).fg, 12);
    }
    session.Send("\r");
    EXPECT_EQ(session.WaitForExit(), 0);
  }
}

// After the session the picture stays on the normal terminal, in its colours, and the cursor
// (where the shell's prompt appears) stands below it, or where the program left it when that
// is further down.
TEST(NcursesTerminal, LastScreenStaysOnTheNormalTerminalWithTheCursorBelowIt) {
  struct Case {
    const char* name;
    int cursor_column, cursor_row;
    int columns, rows;
    int end_column, end_row;
  } cases[] = {
      {"cursor below the picture stays", 5, 7, 80, 25, 5, 7},
      {"cursor on the picture goes below it", 5, 2, 80, 25, 1, 4},
      {"cursor at the top goes below it", 1, 1, 80, 24, 1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen screen;
    screen.Write(1, 1, "Hello", Attr(14, 1));
    screen.Write(1, 2, "\xC9\xCD\xBB", Attr(7, 0));
    screen.Write(1, 3, "Blinking", 0x9E);
    screen.SetCursor(c.cursor_column, c.cursor_row);
    testing::PtySession session(
        OnTerminal(c.columns, c.rows, [&] { return ShowUntilEnter(screen); }));
    ASSERT_TRUE(session.WaitForText("Blinking"));
    session.Send("\r");
    ASSERT_EQ(session.WaitForExit(), 0);
    ASSERT_NE(session.Output().rfind("\x1b[?1049l"), std::string::npos);  // the normal screen
    EXPECT_EQ(session.Text(1, 1, 5), "Hello");
    EXPECT_EQ(session.CellAt(1, 1).fg, 14);
    EXPECT_EQ(session.CellAt(1, 1).bg, 1);
    EXPECT_EQ(session.Text(1, 2, 3), "\u2554\u2550\u2557");
    EXPECT_EQ(session.CellAt(2, 2).fg, 7);
    EXPECT_EQ(session.Text(1, 3, 8), "Blinking");
    EXPECT_EQ(session.CellAt(1, 3).fg, 14);
    EXPECT_EQ(session.CellAt(1, 3).bg, 1);
    EXPECT_TRUE(session.CellAt(1, 3).blink);
    EXPECT_FALSE(session.CellAt(1, 1).blink);
    EXPECT_EQ(session.CursorRow(), c.end_row);
    EXPECT_EQ(session.CursorColumn(), c.end_column);
  }
}

// An error line written during the session is read below the kept screen, from column 1, and
// the prompt comes after it.
TEST(NcursesTerminal, AnErrorLineComesBelowTheKeptScreen) {
  testing::PtySession session(OnTerminal(80, 24, [] {
    std::unique_ptr<Terminal> terminal = OpenTerminal();
    Screen screen;
    screen.Write(1, 1, "Screen", Attr(7, 0));
    screen.Write(1, 3, "last row", Attr(7, 0));
    screen.SetCursor(5, 6);
    terminal->Present(screen);
    terminal->WriteErrorLine("tly: File Not Found! (USERS.BBS)");
    terminal->Close();
    return 0;
  }));
  ASSERT_EQ(session.WaitForExit(), 0);
  EXPECT_EQ(session.Text(1, 1, 6), "Screen");
  EXPECT_EQ(session.Text(1, 3, 8), "last row");
  EXPECT_EQ(session.Text(1, 6, 32), "tly: File Not Found! (USERS.BBS)");
  EXPECT_EQ(session.CursorRow(), 7);
  EXPECT_EQ(session.CursorColumn(), 1);
}

// Lines are written to the terminal only outside the session: before it as they come, an
// error line of the session below its kept screen, a status line of the session not at all (it
// belongs on the screen).
TEST(NcursesTerminal, LinesGoToTheTerminalOnlyOutsideTheSession) {
  testing::PtySession session(OnTerminal(80, 25, [] {
    std::unique_ptr<Terminal> terminal = OpenTerminal();
    terminal->WriteLine("before \xFE");
    Screen screen;
    screen.Write(1, 1, "Screen", 0x07);
    terminal->Present(screen);
    terminal->WriteLine("status during");
    terminal->WriteErrorLine("error during");
    terminal->Close();
    terminal->WriteLine("after");
    return 0;
  }));
  ASSERT_EQ(session.WaitForExit(), 0);
  EXPECT_EQ(session.Text(1, 1, 8), "before \u25A0");
  EXPECT_EQ(session.Text(1, 2, 7), "Screen ");
  EXPECT_EQ(session.Text(1, 3, 13), "error during ");
  EXPECT_EQ(session.Text(1, 4, 6), "after ");
  EXPECT_EQ(session.CursorRow(), 5);
  EXPECT_EQ(session.Output().find("status during"), std::string::npos);
}

}  // namespace
}  // namespace tly
