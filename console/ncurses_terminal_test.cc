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
#include <string>
#include <vector>

#include "console/keys.h"
#include "console/terminal.h"

namespace tly {
namespace {

constexpr int kReady = -100;  // reported by the child once its screen is presented

// A child process whose standard input and output are a pseudo-terminal. The child reports
// integers (key codes) to the parent through a pipe.
class TerminalChild {
 public:
  TerminalChild(int columns, int rows, const std::function<void(int report)>& body) {
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return;
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      close(pipe_fds[0]);
      setenv("TERM", "xterm-256color", 1);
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
    Pump(5000, [&] { return reports_.size() >= count; });
    return reports_.size() >= count;
  }
  bool WaitForOutput(const std::string& text) {
    Pump(5000, [&] { return output_.find(text) != std::string::npos; });
    return output_.find(text) != std::string::npos;
  }
  int WaitForExit() {
    for (int i = 0; i < 500; ++i) {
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

TEST(NcursesTerminal, KeysArriveInEveryFormTerminalsSend) {
  TerminalChild child(80, 25, ShowAndReportKeys);
  ASSERT_TRUE(child.WaitForReports(1));
  ASSERT_EQ(child.Reports()[0], kReady);
  child.Type("\x1b");  // ESC alone, then a pause longer than the escape delay
  child.Pump(400);
  child.Type("\x1b[A\x1bOB\x1b[H\x1bOF\x1b[1~\x1b[4~\x1b[7~\x1b[8~\x1b[2~\x1b[3~");
  child.Type(
      "\x1b[21~\x18\x1b[Z\x1b"
      "d\t\x7f"
      "a\xc3\xa9");
  child.Type("\x1b[2");  // a sequence that arrives in two pieces
  child.Pump(20);
  child.Type("1~\r");
  ASSERT_TRUE(child.WaitForReports(21));
  const std::vector<int> expected = {
      kReady,         key::kEsc,  key::kUp,  key::kDown,      key::kHome,   key::kEnd, key::kHome,
      key::kEnd,      key::kHome, key::kEnd, key::kInsert,    key::kDelete, key::kF10, key::kF10,
      key::kShiftTab, key::kAltD, key::kTab, key::kBackspace, 'a',          key::kF10, key::kEnter};
  EXPECT_EQ(child.Reports(), expected);
  EXPECT_EQ(child.WaitForExit(), 0);
}

TEST(NcursesTerminal, SmallTerminalGetsAMessageUntilItGrows) {
  TerminalChild child(80, 25, ShowAndReportKeys);
  ASSERT_TRUE(child.WaitForReports(1));
  child.Output().clear();
  child.Resize(79, 20);
  EXPECT_TRUE(child.WaitForOutput(
      "tly needs a terminal of at least 80 x 25 characters (this one is 79 x 20)."));
  child.Output().clear();
  child.Resize(80, 25);
  EXPECT_TRUE(child.WaitForOutput("Hello"));
  child.Type("\r");
  EXPECT_EQ(child.WaitForExit(), 0);
}

TEST(NcursesTerminal, LastScreenStaysOnTheNormalTerminal) {
  TerminalChild child(80, 25, ShowAndReportKeys);
  ASSERT_TRUE(child.WaitForReports(1));
  child.Type("\r");
  ASSERT_EQ(child.WaitForExit(), 0);
  // After leaving the full-screen mode, the rows are printed again in colour: yellow on
  // blue, grey on black, blinking yellow on blue, in the ANSI codes of these colours.
  const std::string& out = child.Output();
  const std::size_t left = out.rfind("\x1b[?1049l");
  ASSERT_NE(left, std::string::npos);
  const std::string after = out.substr(left);
  EXPECT_NE(after.find("\x1b[0;93;44mHello"), std::string::npos);
  EXPECT_NE(after.find("\x1b[0;37;40m\u2554\u2550\u2557"), std::string::npos);
  EXPECT_NE(after.find("\x1b[0;93;44;5mBlinking"), std::string::npos);
  // The cursor ends where the program left it, (5, 7): 18 rows up from the last row.
  EXPECT_EQ(after.substr(after.size() - 10), "\r\x1b[18A\x1b[4C");
}

TEST(NcursesTerminal, LinesGoToTheTerminalOnlyOutsideTheSession) {
  TerminalChild child(80, 25, [](int report) {
    std::unique_ptr<Terminal> terminal = OpenTerminal();
    terminal->WriteLine("before \xFE");
    Screen screen;
    screen.Write(1, 1, "Screen", 0x07);
    terminal->Present(screen);
    terminal->WriteLine("status during");
    terminal->WriteErrorLine("error during");
    terminal->Close();
    terminal->WriteLine("after");
    TerminalChild::Report(report, kReady);
  });
  ASSERT_TRUE(child.WaitForReports(1));
  ASSERT_EQ(child.WaitForExit(), 0);
  const std::string& out = child.Output();
  const std::size_t before = out.find("before \u25A0\r\n");
  const std::size_t entered = out.find("\x1b[?1049h");
  const std::size_t left = out.rfind("\x1b[?1049l");
  const std::size_t screen = out.find("Screen", left);
  const std::size_t error = out.find("error during\r\n");
  const std::size_t after = out.find("after\r\n");
  ASSERT_NE(before, std::string::npos);
  ASSERT_NE(left, std::string::npos);
  ASSERT_NE(screen, std::string::npos);
  EXPECT_LT(before, entered);
  // The error line is kept for the end, below the last screen; the status line is not
  // printed at all: it belongs on the screen.
  EXPECT_NE(error, std::string::npos);
  EXPECT_LT(screen, error);
  EXPECT_LT(error, after);
  EXPECT_EQ(out.find("status during"), std::string::npos);
}

}  // namespace
}  // namespace tly
