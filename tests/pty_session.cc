#include "tests/pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "model/cp437.h"
#include "tests/pc_palette.h"

namespace tly::testing {
namespace {

using Clock = std::chrono::steady_clock;

int MillisecondsLeft(Clock::time_point deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left < 0 ? 0 : static_cast<int>(left);
}

// ANSI colour index 0-7 (black, red, green, yellow, blue, magenta, cyan, white) to the PC
// colour number (black, blue, green, cyan, red, magenta, brown, light grey).
constexpr std::array<int, 8> kAnsiToPc = {0, 4, 2, 6, 1, 5, 3, 7};

int NearestPcColour(int red, int green, int blue) {
  int best = 0;
  int best_distance = INT_MAX;
  for (int i = 0; i < 16; ++i) {
    const Rgb& c = kPcPalette[i];
    const int distance = (c.red - red) * (c.red - red) + (c.green - green) * (c.green - green) +
                         (c.blue - blue) * (c.blue - blue);
    if (distance < best_distance) {
      best = i;
      best_distance = distance;
    }
  }
  return best;
}

// A cell colour as a PC colour number; `fallback` for the terminal's default colour.
int PcColour(const VTermScreen* screen, VTermColor colour, int fallback) {
  if (VTERM_COLOR_IS_DEFAULT_FG(&colour) || VTERM_COLOR_IS_DEFAULT_BG(&colour)) return fallback;
  if (VTERM_COLOR_IS_INDEXED(&colour)) {
    const int index = colour.indexed.idx;
    if (index < 8) return kAnsiToPc[index];
    if (index < 16) return kAnsiToPc[index - 8] + 8;
  }
  vterm_screen_convert_color_to_rgb(screen, &colour);
  return NearestPcColour(colour.rgb.red, colour.rgb.green, colour.rgb.blue);
}

std::string CellText(const VTermScreenCell& cell) {
  if (cell.chars[0] == 0) return " ";
  std::string text;
  for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) {
    text += Utf8Encode(static_cast<char32_t>(cell.chars[i]));
  }
  return text;
}

std::vector<char*> PointerArray(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

struct PtySessionCallbacks {
  static int MoveCursor(VTermPos position, VTermPos, int visible, void* user) {
    auto* session = static_cast<PtySession*>(user);
    session->cursor_column_ = position.col + 1;
    session->cursor_row_ = position.row + 1;
    session->cursor_visible_ = visible != 0;
    return 1;
  }
  static int SetTermProp(VTermProp property, VTermValue* value, void* user) {
    if (property == VTERM_PROP_CURSORVISIBLE) {
      static_cast<PtySession*>(user)->cursor_visible_ = value->boolean != 0;
    }
    return 1;
  }
  static int Bell(void* user) {
    ++static_cast<PtySession*>(user)->bells_;
    return 1;
  }
  // The emulator's answers (cursor position reports and the like) go back to the program.
  static void Output(const char* bytes, std::size_t length, void* user) {
    auto* session = static_cast<PtySession*>(user);
    while (length > 0) {
      const ssize_t n = write(session->master_, bytes, length);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;
      bytes += n;
      length -= static_cast<std::size_t>(n);
    }
  }
};

namespace {

const VTermScreenCallbacks kScreenCallbacks = {
    .damage = nullptr,
    .moverect = nullptr,
    .movecursor = PtySessionCallbacks::MoveCursor,
    .settermprop = PtySessionCallbacks::SetTermProp,
    .bell = PtySessionCallbacks::Bell,
    .resize = nullptr,
    .sb_pushline = nullptr,
    .sb_popline = nullptr,
};

}  // namespace

PtySession::PtySession(const Options& options) : columns_(options.columns), rows_(options.rows) {
  vt_ = vterm_new(rows_, columns_);
  vterm_set_utf8(vt_, 1);
  vterm_output_set_callback(vt_, PtySessionCallbacks::Output, this);
  screen_ = vterm_obtain_screen(vt_);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_set_callbacks(screen_, &kScreenCallbacks, this);
  vterm_screen_reset(screen_, 1);

  if (options.argv.empty() && !options.body) {
    exited_ = true;
    exit_code_ = 127;
    return;
  }
  std::vector<std::pair<std::string, std::string>> overrides = options.env;
  const bool sets_term = std::any_of(overrides.begin(), overrides.end(),
                                     [](const auto& entry) { return entry.first == "TERM"; });
  if (!sets_term) overrides.insert(overrides.begin(), {"TERM", "xterm-256color"});
  std::vector<std::string> args = options.argv;
  if (args.empty()) args.push_back("body");
  std::vector<std::string> environment = ChildEnvironment(overrides);
  std::vector<char*> arg_pointers = PointerArray(args);
  std::vector<char*> env_pointers = PointerArray(environment);

  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows_);
  size.ws_col = static_cast<unsigned short>(columns_);
  std::fflush(nullptr);  // nothing buffered for the test's own output reaches the child
  const pid_t pid = forkpty(&master_, nullptr, nullptr, &size);
  if (pid == 0) {
    // The child: only async-signal-safe calls from here to exec.
    signal(SIGPIPE, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (!options.cwd.empty() && chdir(options.cwd.c_str()) != 0) _exit(127);
    if (options.body) {
      // A copy of the test process: it may use everything the test has, and sees the same
      // environment a program would.
      clearenv();
      for (char* entry : env_pointers) {
        if (entry != nullptr) putenv(entry);
      }
      int code = 126;
      try {
        code = options.body();
      } catch (...) {
        // Never back into the test runner: the child would go on running the parent's tests.
      }
      std::fflush(nullptr);
      _exit(code);
    }
    execvpe(arg_pointers[0], arg_pointers.data(), env_pointers.data());
    const char message[] = "exec failed\r\n";
    (void)!write(1, message, sizeof message - 1);
    _exit(127);
  }
  if (pid < 0) {
    master_ = -1;
    exited_ = true;
    exit_code_ = 127;
    return;
  }
  pid_ = pid;
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PtySession::~PtySession() {
  if (!exited_ && pid_ > 0) {
    kill(pid_, SIGKILL);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  if (master_ >= 0) close(master_);
  vterm_free(vt_);
}

void PtySession::Feed(const char* bytes, std::size_t length) {
  output_.append(bytes, length);
  vterm_input_write(vt_, bytes, length);
}

bool PtySession::ReadOutput(int wait_ms) {
  if (master_ < 0) return false;
  pollfd fd{master_, POLLIN, 0};
  const int ready = poll(&fd, 1, wait_ms);
  if (ready <= 0) return true;
  for (;;) {
    char buffer[8192];
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n > 0) {
      Feed(buffer, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) return true;
    return false;  // EIO or end: nobody holds the terminal's other side any more
  }
}

bool PtySession::Reap(int wait_flags) {
  if (exited_) return true;
  int status = 0;
  const pid_t done = waitpid(pid_, &status, wait_flags);
  if (done != pid_) return false;
  exited_ = true;
  if (WIFEXITED(status)) exit_code_ = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) exit_code_ = 128 + WTERMSIG(status);
  return true;
}

void PtySession::Send(std::string_view bytes) {
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kHangMs);
  while (!bytes.empty() && master_ >= 0) {
    const ssize_t n = write(master_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN && MillisecondsLeft(deadline) > 0) {
      // The program is not reading yet: keep its output flowing meanwhile.
      if (!ReadOutput(10)) return;
      continue;
    }
    return;
  }
}

bool PtySession::WaitUntilTypedIsRead(int timeout_ms) {
  const char* name = master_ >= 0 ? ptsname(master_) : nullptr;
  if (name == nullptr) return false;
  const std::string terminal = name;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    // The program's side, open only for the look: held open, it would keep the terminal from
    // closing when the program ends.
    // Typed bytes reach the program's side a moment after the write; a poll there first
    // hands on what is on its way, so the count that follows holds every byte typed.
    const int fd = open(terminal.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    pollfd typed{fd, POLLIN, 0};
    int unread = -1;
    if (poll(&typed, 1, 0) < 0 || ioctl(fd, FIONREAD, &unread) != 0) unread = -1;
    close(fd);
    if (unread == 0) return true;
    const int left = MillisecondsLeft(deadline);
    if (unread < 0 || left == 0 || !ReadOutput(std::min(left, 10))) return false;
  }
}

bool PtySession::ScreenHas(std::string_view utf8) {
  for (int row = 1; row <= rows_; ++row) {
    if (RowText(row).find(utf8) != std::string::npos) return true;
  }
  return false;
}

bool PtySession::WaitForText(std::string_view utf8, int timeout_ms) {
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    if (ScreenHas(utf8)) return true;
    const int left = MillisecondsLeft(deadline);
    if (left == 0) return false;
    if (!ReadOutput(std::min(left, 20))) {
      // The program is gone and its output read: the screen will not change any more.
      return ScreenHas(utf8);
    }
  }
}

std::string PtySession::RowText(int row) { return Text(1, row, columns_); }

std::string PtySession::Text(int column, int row, int length) {
  std::string text;
  for (int c = column - 1; c < column - 1 + length && c < columns_; ++c) {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, c}, &cell);
    if (cell.chars[0] == static_cast<std::uint32_t>(-1)) continue;  // right half of a wide one
    text += CellText(cell);
  }
  return text;
}

VtCell PtySession::CellAt(int column, int row) {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
  int fg = PcColour(screen_, cell.fg, 7);
  int bg = PcColour(screen_, cell.bg, 0);
  if (cell.attrs.reverse) std::swap(fg, bg);
  if (cell.attrs.bold && fg < 8) fg += 8;
  return VtCell{CellText(cell), fg, bg, cell.attrs.blink != 0};
}

int PtySession::WaitForExit(int timeout_ms) {
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  bool open = true;
  while (!Reap(WNOHANG)) {
    const int left = MillisecondsLeft(deadline);
    if (left == 0) return -1;
    if (open) {
      open = ReadOutput(std::min(left, 10));
    } else {
      poll(nullptr, 0, std::min(left, 5));
    }
  }
  // What the program wrote just before it ended is still in the terminal's buffer.
  while (open) {
    const std::size_t before = output_.size();
    open = ReadOutput(20);
    if (output_.size() == before) break;
  }
  return exit_code_;
}

void PtySession::Pump(int milliseconds) {
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    const int left = MillisecondsLeft(deadline);
    if (left == 0) break;
    if (!ReadOutput(left)) {
      Reap(WNOHANG);
      poll(nullptr, 0, MillisecondsLeft(deadline));
      break;
    }
  }
  Reap(WNOHANG);
}

void PtySession::Resize(int columns, int rows) {
  columns_ = columns;
  rows_ = rows;
  vterm_set_size(vt_, rows, columns);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  if (master_ >= 0) ioctl(master_, TIOCSWINSZ, &size);
}

}  // namespace tly::testing
