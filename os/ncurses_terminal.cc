// The full-screen terminal: the program's 80 x 25 Screen shown through ncursesw, code page 437
// translated to Unicode, in the 16 text-mode colours, updating only the cells that changed.
// Keys are read as raw bytes and decoded by the KeyDecoder, so that every common terminal's
// sequences work whatever TERM claims. When the session ends, the last screen is printed
// again on the normal terminal, so that it stays visible, as it would on DOS.

#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include "os/ncurses_terminal.h"

#include <errno.h>
#include <langinfo.h>
#include <locale.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <thread>
#include <vector>

#include "model/cp437.h"
#include "model/key_decoder.h"
#include "model/keys.h"
#include "os/signals.h"
#include "os/terminal.h"
// Last: it names the curses calls (see there).
#include "os/curses_library.h"

namespace tly {
namespace {

using SteadyClock = std::chrono::steady_clock;

// PC colour numbers 0-7 (black, blue, green, cyan, red, magenta, brown, grey) in the
// terminal's ANSI order (black, red, green, yellow, blue, magenta, cyan, white).
constexpr std::array<short, 8> kPcToAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

// Tones closer together than this are one burst and ring the bell once.
constexpr auto kToneBurstGap = std::chrono::milliseconds(100);

class NcursesTerminal;

// What a signal handler needs to give the user their terminal back, prepared in advance
// because a handler may only call async-signal-safe functions.
struct RestoreState {
  NcursesTerminal* active = nullptr;  // the session that has taken over the terminal
  char sequence[256] = {};            // leave the alternate screen, normal attributes, cursor
  std::size_t length = 0;
  termios modes{};  // the terminal's modes before the session
  bool have_modes = false;
  std::terminate_handler previous_terminate = nullptr;
  bool hooks_installed = false;
};
RestoreState g_restore;

void AppendCapability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return;
  for (const char* p = value; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {  // a padding delay, not for the terminal
      const char* end = std::strchr(p, '>');
      if (end != nullptr) {
        p = end;
        continue;
      }
    }
    if (g_restore.length + 1 < sizeof g_restore.sequence) {
      g_restore.sequence[g_restore.length++] = *p;
    }
  }
}

// Called by the one handler of the ending signals (os/signals.cc), which then ends the
// process by the signal.
void RestoreTerminalOnSignal() {
  if (g_restore.active != nullptr) {
    (void)!write(1, g_restore.sequence, g_restore.length);
    if (g_restore.have_modes) tcsetattr(0, TCSADRAIN, &g_restore.modes);
  }
}

void OnExit();
void OnTerminate();

// The current terminal description's strings for the keys the programs use.
std::vector<TerminalKey> TerminfoKeys() {
  struct Capability {
    const char* name;
    int key;
  };
  static constexpr Capability kCapabilities[] = {
      {"kf10", key::kF10},      {"khome", key::kHome},   {"kend", key::kEnd},
      {"kcuu1", key::kUp},      {"kcud1", key::kDown},   {"kcub1", key::kLeft},
      {"kcuf1", key::kRight},   {"kdch1", key::kDelete}, {"kich1", key::kInsert},
      {"kcbt", key::kShiftTab},
  };
  std::vector<TerminalKey> keys;
  for (const Capability& c : kCapabilities) {
    const char* value = tigetstr(c.name);
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) continue;
    keys.push_back({value, c.key});
  }
  return keys;
}

// ESCDELAY, as for every curses program: how long a lone ESC waits for the rest of a sequence,
// in milliseconds, for a slow line; the usual delay otherwise.
int EscapeDelayMs() {
  const char* text = std::getenv("ESCDELAY");
  if (text == nullptr) return KeyDecoder::kEscapeDelayMs;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < 1 || value > 10000) return KeyDecoder::kEscapeDelayMs;
  return static_cast<int>(value);
}

// The locale decides how ncursesw turns characters into bytes; the screen needs UTF-8
// whatever the user's locale is set to.
void UseUtf8Characters() {
  setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  if (codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0) return;
  for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
    if (setlocale(LC_CTYPE, name) != nullptr) return;
  }
}

std::string Sgr(std::uint8_t attr, int colours) {
  if (colours == 0) return "";
  const int fg = attr & 0x0F;
  const int bg = (attr >> 4) & 0x07;
  std::string sgr = "\x1b[0";
  if (colours >= 16) {
    sgr += ";" + std::to_string((fg < 8 ? 30 : 90) + kPcToAnsi[fg & 7]);
  } else {
    if (fg >= 8) sgr += ";1";
    sgr += ";" + std::to_string(30 + kPcToAnsi[fg & 7]);
  }
  sgr += ";" + std::to_string(40 + kPcToAnsi[bg]);
  if (attr & 0x80) sgr += ";5";
  return sgr + "m";
}

class NcursesTerminal : public Terminal {
 public:
  explicit NcursesTerminal(std::string type) : type_(std::move(type)) {}
  ~NcursesTerminal() override { Close(); }
  NcursesTerminal(const NcursesTerminal&) = delete;
  NcursesTerminal& operator=(const NcursesTerminal&) = delete;

  bool FullScreen() const override { return true; }
  bool HasKeyboard() const override { return isatty(0) == 1; }

  void Present(const Screen& screen) override {
    if (closed_) return;
    shown_ = screen;
    if (!Start()) return;
    Render();
  }

  int ReadKey() override {
    if (closed_ || input_closed_) return key::kNone;
    if (!Start()) return key::kNone;
    for (;;) {
      if (std::optional<int> k = decoder_.NextKey()) return *k;
      int wait = kSizeCheckMs;
      if (decoder_.Waiting()) {
        wait = EscapeDelayLeft();
        if (wait == 0) {
          decoder_.Timeout();
          continue;
        }
      }
      // Never an endless wait: a change of size whose signal came between ncurses' check and
      // its read would otherwise go unseen until the next key.
      wtimeout(stdscr, wait);
      errno = 0;
      const int ch = wgetch(stdscr);
      if (ch == KEY_RESIZE) {
        Render();
        continue;
      }
      if (ch == ERR) {
        if (decoder_.Waiting()) continue;  // the delay is checked above
        if (errno == EINTR) continue;      // a signal; the read goes on
        const int byte = ReadAfterNothing();
        if (byte >= 0) {
          FeedDecoder(static_cast<std::uint8_t>(byte));
          continue;
        }
        if (byte == kStillOpen) {
          CheckSize();
          continue;
        }
        // The end of the input: the terminal went away, or standard input is no terminal.
        input_closed_ = true;
        decoder_.Timeout();
        if (std::optional<int> k = decoder_.NextKey()) return *k;
        return key::kNone;
      }
      if (ch >= 0 && ch <= 0xFF) FeedDecoder(static_cast<std::uint8_t>(ch));
    }
  }

  void TakeTypedKeys() override {
    if (closed_ || input_closed_ || !started_) return;
    wtimeout(stdscr, 0);
    for (;;) {
      const int ch = wgetch(stdscr);
      if (ch == KEY_RESIZE) {
        Render();
        continue;
      }
      if (ch == ERR) break;  // nothing more for now; ReadKey sees an end of the input
      if (ch >= 0 && ch <= 0xFF) FeedDecoder(static_cast<std::uint8_t>(ch));
    }
    if (decoder_.Waiting() && EscapeDelayLeft() == 0) decoder_.Timeout();
  }

  void Bell() override {
    if (started_ && !closed_) {
      beep();
    } else {
      std::fputs("\a", stdout);
      std::fflush(stdout);
    }
  }

  // A terminal has no tones: a burst of them rings the bell once, and takes its time.
  void Tone(int hertz, int milliseconds) override {
    if (milliseconds <= 0) return;
    const SteadyClock::time_point now = SteadyClock::now();
    if (hertz > 0 && (!toned_ || now - last_tone_end_ > kToneBurstGap)) Bell();
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    toned_ = true;
    last_tone_end_ = SteadyClock::now();
  }

  void WriteLine(std::string_view cp437) override { Line(stdout, cp437); }
  void WriteErrorLine(std::string_view cp437) override { Line(stderr, cp437); }

  void Close() override {
    if (closed_) return;
    closed_ = true;
    if (!started_) return;
    endwin();
    g_restore.active = nullptr;
    // Error lines written meanwhile go below the screen, where the cursor is left.
    PrintLastScreen(held_errors_.empty());
    delscreen(session_);
    session_ = nullptr;
    if (!held_errors_.empty()) {
      std::fwrite(held_errors_.data(), 1, held_errors_.size(), stderr);
      std::fflush(stderr);
    }
  }

  // Gives the terminal back without printing anything: the program ends abnormally.
  void Abandon() {
    if (!started_ || closed_) return;
    closed_ = true;
    endwin();
    g_restore.active = nullptr;
  }

 private:
  // Takes over the terminal on first use; false when that is impossible.
  bool Start() {
    if (started_) return true;
    if (failed_) return false;
    if (!LoadCurses()) {
      failed_ = true;
      return false;
    }
    if (tcgetattr(0, &g_restore.modes) == 0) g_restore.have_modes = true;
    UseUtf8Characters();
    InstallHooks();
    session_ = newterm(type_.c_str(), stdout, stdin);
    if (session_ == nullptr) {
      failed_ = true;
      return false;
    }
    set_term(session_);
    started_ = true;
    g_restore.active = this;
    g_restore.length = 0;
    AppendCapability("sgr0");
    AppendCapability("cnorm");
    AppendCapability("rmcup");

    decoder_ = KeyDecoder(TerminfoKeys());
    escape_delay_ms_ = EscapeDelayMs();

    cbreak();  // Ctrl-C still interrupts, as it did on DOS
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, FALSE);  // the decoder reads the sequences itself
    meta(stdscr, TRUE);     // all eight bits of every byte
    typeahead(-1);          // finish every update even while keys arrive

    if (has_colors() && start_color() == OK) {
      if (COLORS >= 16 && COLOR_PAIRS >= 129) {
        colours_ = 16;
        for (int bg = 0; bg < 8; ++bg) {
          for (int fg = 0; fg < 16; ++fg) {
            init_pair(static_cast<short>(1 + bg * 16 + fg),
                      static_cast<short>(kPcToAnsi[fg & 7] + (fg & 8)), kPcToAnsi[bg]);
          }
        }
      } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
        // Pair 0 is the terminal's default, grey on black; the other 63 combinations fit in
        // pairs 1 to 63. Bright foregrounds are bold.
        colours_ = 8;
        for (int bg = 0; bg < 8; ++bg) {
          for (int fg = 0; fg < 8; ++fg) {
            const int pair = EightColourPair(fg, bg);
            if (pair != 0) init_pair(static_cast<short>(pair), kPcToAnsi[fg], kPcToAnsi[bg]);
          }
        }
      }
    }
    drawn_valid_ = false;
    return true;
  }

  // 80 x 24 is the usual window of terminal emulators and ssh sessions; the programs' screens
  // use rows 1 to 24.
  static constexpr int kLeastRows = kScreenRows - 1;
  static constexpr int kSizeCheckMs = 250;

  // The escape delay counts from the last byte of the sequence so far, also when that byte
  // was taken in during a pause, so that keys keep the timing with which they were typed.
  void FeedDecoder(std::uint8_t byte) {
    decoder_.Feed(byte);
    if (decoder_.Waiting()) last_byte_ = SteadyClock::now();
  }
  int EscapeDelayLeft() const {
    const auto passed =
        std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - last_byte_)
            .count();
    return passed >= escape_delay_ms_ ? 0 : static_cast<int>(escape_delay_ms_ - passed);
  }
  static constexpr int kStillOpen = -1;
  static constexpr int kInputEnded = -2;

  // After ncurses returned nothing: a byte that arrived just then, kStillOpen when the wait
  // merely ran out, or kInputEnded at the end of the input.
  static int ReadAfterNothing() {
    pollfd input{0, POLLIN, 0};
    const int ready = poll(&input, 1, 0);
    if (ready == 0 || (ready < 0 && errno == EINTR)) return kStillOpen;
    if (ready < 0) return kInputEnded;
    unsigned char byte = 0;
    const ssize_t n = read(0, &byte, 1);
    if (n == 1) return byte;
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return kStillOpen;
    return kInputEnded;
  }

  // Asks the terminal for its size and redraws when it differs from what ncurses knows.
  void CheckSize() {
    winsize size{};
    if (ioctl(fileno(stdout), TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0)
      return;
    if (size.ws_row == getmaxy(stdscr) && size.ws_col == getmaxx(stdscr)) return;
    resizeterm(size.ws_row, size.ws_col);
    Render();
  }

  static int EightColourPair(int fg, int bg) { return bg * 8 + (7 - fg); }

  static void InstallHooks() {
    if (g_restore.hooks_installed) return;
    g_restore.hooks_installed = true;
    // Installed before ncurses starts, so that ncurses keeps its hands off these signals.
    InstallEndSignalHandler();
    SetSignalTerminalRestore(RestoreTerminalOnSignal);
    std::atexit(OnExit);
    g_restore.previous_terminate = std::set_terminate(OnTerminate);
  }

  void Line(std::FILE* stream, std::string_view cp437) {
    const std::string text = Cp437ToUtf8(cp437) + "\n";
    if (started_ && !closed_) {
      // The screen is the program's output now. An error line is kept for the end, when it
      // can be read below the last screen; a status line is already on the screen.
      if (stream == stderr) held_errors_ += text;
      return;
    }
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
  }

  void Render() {
    doupdate();  // lets ncurses notice a change of the terminal's size
    const int height = getmaxy(stdscr);
    const int width = getmaxx(stdscr);
    if (height < kLeastRows || width < kScreenColumns) {
      ShowTooSmall(width, height);
      return;
    }
    if (too_small_) {
      werase(stdscr);
      too_small_ = false;
      drawn_valid_ = false;
    }
    // A terminal of 24 rows shows rows 1 to 24, which is all the programs' screens use; should
    // something stand on row 25 after all, the picture moves up a row so that it is not lost.
    const int top = height < kScreenRows && RowInUse(shown_, kScreenRows) ? 2 : 1;
    if (top != top_row_) {
      top_row_ = top;
      drawn_valid_ = false;
    }
    const int bottom = std::min(kScreenRows, top + height - 1);
    for (int row = top; row <= bottom; ++row) {
      for (int column = 1; column <= kScreenColumns; ++column) {
        const Cell cell = shown_.At(column, row);
        const std::size_t i = static_cast<std::size_t>((row - 1) * kScreenColumns + column - 1);
        if (drawn_valid_ && drawn_[i] == cell) continue;
        DrawCell(column, row - top + 1, cell);
        drawn_[i] = cell;
      }
    }
    drawn_valid_ = true;
    if (shown_.CursorVisible() && shown_.CursorRow() >= top && shown_.CursorRow() <= bottom) {
      curs_set(1);
      wmove(stdscr, shown_.CursorRow() - top, shown_.CursorColumn() - 1);
    } else {
      curs_set(0);
    }
    wrefresh(stdscr);
  }

  // A row holds something when a cell shows a character or a colour other than black, or the
  // program's cursor stands on it.
  static bool RowInUse(const Screen& screen, int row) {
    if (screen.CursorVisible() && screen.CursorRow() == row) return true;
    for (int column = 1; column <= kScreenColumns; ++column) {
      if (!Blank(screen.At(column, row))) return true;
    }
    return false;
  }

  static bool Blank(Cell cell) {
    return (cell.ch == ' ' || cell.ch == 0) && ((cell.attr >> 4) & 7) == 0 && !(cell.attr & 0x80);
  }

  // The last row that shows something, 0 for an empty screen.
  static int LastRowShown(const Screen& screen) {
    for (int row = kScreenRows; row >= 1; --row) {
      for (int column = 1; column <= kScreenColumns; ++column) {
        if (!Blank(screen.At(column, row))) return row;
      }
    }
    return 0;
  }

  void DrawCell(int column, int row, Cell cell) {
    const int fg = cell.attr & 0x0F;
    const int bg = (cell.attr >> 4) & 0x07;
    attr_t attributes = A_NORMAL;
    short pair = 0;
    if (colours_ == 16) {
      pair = static_cast<short>(1 + bg * 16 + fg);
    } else {
      if (fg >= 8) attributes |= A_BOLD;
      if (colours_ == 8) {
        pair = static_cast<short>(EightColourPair(fg & 7, bg));
      } else if (bg != 0) {
        attributes |= A_REVERSE;
      }
    }
    if (cell.attr & 0x80) attributes |= A_BLINK;
    const wchar_t text[2] = {static_cast<wchar_t>(Cp437ToUnicode(cell.ch)), L'\0'};
    cchar_t character;
    setcchar(&character, text, attributes, pair, nullptr);
    // The bottom right cell reports an error because the cursor cannot move past it; the
    // character is placed all the same.
    mvwadd_wch(stdscr, row - 1, column - 1, &character);
  }

  void ShowTooSmall(int width, int height) {
    too_small_ = true;
    drawn_valid_ = false;
    const std::string message = std::string(program_invocation_short_name) +
                                " needs a terminal of at least 80 x 24 characters (this one is " +
                                std::to_string(width) + " x " + std::to_string(height) + ").";
    werase(stdscr);
    wattrset(stdscr, A_NORMAL);
    mvwaddstr(stdscr, 0, 0, message.c_str());
    curs_set(0);
    wrefresh(stdscr);
  }

  // The last screen on the normal terminal, in colour, down to its last row in use. The cursor
  // then goes to the line below it, so that the shell's prompt comes under the picture instead
  // of over it; a program that left its cursor further down keeps it there (in column 1 when
  // error lines follow).
  void PrintLastScreen(bool cursor_column_kept) {
    const int last = LastRowShown(shown_);
    std::string out = "\r";
    for (int row = 1; row <= last; ++row) {
      int end = kScreenColumns;  // blanks on black at the end of a row are left out
      while (end >= 1 && Blank(shown_.At(end, row))) --end;
      int current = -1;
      for (int column = 1; column <= end; ++column) {
        const Cell cell = shown_.At(column, row);
        if (cell.attr != current) {
          out += Sgr(cell.attr, colours_);
          current = cell.attr;
        }
        out += Utf8Encode(Cp437ToUnicode(cell.ch));
      }
      // Normal attributes again, and the rest of the line cleared of what stood there. A full
      // row leaves the cursor on its last cell, which clearing would blank.
      if (current != -1 && colours_ != 0) out += "\x1b[0m";
      if (end < kScreenColumns) out += "\x1b[K";
      out += "\r\n";
    }
    const int below = last + 1;
    const int cursor_row = std::max(below, shown_.CursorRow());
    for (int row = below; row < cursor_row; ++row) out += "\x1b[K\r\n";
    out += "\x1b[K";
    if (cursor_column_kept && cursor_row == shown_.CursorRow() && shown_.CursorColumn() > 1) {
      out += "\x1b[" + std::to_string(shown_.CursorColumn() - 1) + "C";
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
  }

  std::string type_;
  SCREEN* session_ = nullptr;
  bool started_ = false, failed_ = false, closed_ = false, input_closed_ = false;
  int colours_ = 0;  // 16, 8 (bright as bold) or 0 (monochrome)
  Screen shown_;     // what the program presented last
  std::array<Cell, kScreenColumns * kScreenRows> drawn_{};  // what the terminal shows
  bool drawn_valid_ = false;
  bool too_small_ = false;
  int top_row_ = 1;  // the screen row shown on the terminal's first row
  KeyDecoder decoder_;
  int escape_delay_ms_ = KeyDecoder::kEscapeDelayMs;
  SteadyClock::time_point last_byte_;  // when the decoder last took a byte of a sequence
  std::string held_errors_;            // error lines written while the screen was taken over
  bool toned_ = false;
  SteadyClock::time_point last_tone_end_;
};

// A program that calls exit() still leaves its last screen visible.
void OnExit() {
  if (g_restore.active != nullptr) g_restore.active->Close();
}

// An exception nobody caught: give the terminal back before the program aborts, so that the
// message about it can be read.
void OnTerminate() {
  if (g_restore.active != nullptr) g_restore.active->Abandon();
  if (g_restore.previous_terminate != nullptr) g_restore.previous_terminate();
  std::abort();
}

}  // namespace

std::unique_ptr<Terminal> OpenFullScreenTerminal(const std::string& type) {
  return std::make_unique<NcursesTerminal>(type);
}

}  // namespace tly
