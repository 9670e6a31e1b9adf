// The harnesses themselves, tried on ordinary system programs.

#include "tests/pty_session.h"

#include <gtest/gtest.h>

#include <chrono>

#include "tests/process_runner.h"

namespace tly::testing {
namespace {

// The script reaches sh as a single argument, so callers write plain shell syntax; the returned
// options can still be given an environment, folder or size before a session is built from them.
PtySession::Options Shell(const std::string& script) {
  PtySession::Options options;
  options.argv = {"/bin/sh", "-c", script};
  return options;
}

// The expected numbers follow the PC order, where blue is 1 and red is 4, while SGR counts red as
// 1 and blue as 4; hence "31" expects 4 and "34" expects 1.
struct ColourCase {
  const char* sgr;  // the parameters of ESC [ ... m before the letter
  int fg, bg;
  bool blink;
};

class PtyColours : public ::testing::TestWithParam<ColourCase> {};

TEST_P(PtyColours, CellShowsPcColours) {
  const ColourCase& c = GetParam();
  // The doubled backslashes leave \033 for the shell's printf to turn into ESC. An empty `sgr`
  // gives ESC [ 0 ; m, whose empty second parameter counts as 0 and so keeps the defaults.
  PtySession session(Shell(std::string("printf '\\033[0;") + c.sgr + "mX\\033[0m'"));
  // Waiting for the exit also reads the output to its end, so the cell is drawn before it is
  // looked at.
  ASSERT_EQ(session.WaitForExit(), 0);
  const VtCell cell = session.CellAt(1, 1);
  EXPECT_EQ(cell.text, "X");
  EXPECT_EQ(cell.fg, c.fg);
  EXPECT_EQ(cell.bg, c.bg);
  EXPECT_EQ(cell.blink, c.blink);
}

// Bold adds 8 to the foreground: "1;32" is 2 + 8 = 10. Indexed colour 11 is 8 + 3, and SGR's 3 is
// PC colour 6, so it expects 14. Reverse swaps 4 on 0 into 0 on 4.
INSTANTIATE_TEST_SUITE_P(Sgr, PtyColours,
                         ::testing::Values(ColourCase{"", 7, 0, false},          // defaults
                                           ColourCase{"31", 4, 0, false},        // red
                                           ColourCase{"34", 1, 0, false},        // blue
                                           ColourCase{"33;46", 6, 3, false},     // brown on cyan
                                           ColourCase{"1;32", 10, 0, false},     // bold green
                                           ColourCase{"1", 15, 0, false},        // bold default
                                           ColourCase{"94", 9, 0, false},        // bright blue
                                           ColourCase{"38;5;11", 14, 0, false},  // indexed yellow
                                           ColourCase{"30;47", 0, 7, false},     // black on grey
                                           ColourCase{"5;93;44", 14, 1, true},   // blinking
                                           ColourCase{"7;31", 0, 4, false}));    // reverse

TEST(PtySession, ReportsExitCodes) {
  struct Case {
    const char* script;
    int code;
  };
  // In the last case the shell signals itself, so no exit status exists and the code is made from
  // the signal: 128 + 15 = 143.
  for (const Case& c : {Case{"exit 0", 0}, Case{"exit 3", 3}, Case{"kill -TERM $$", 128 + 15}}) {
    PtySession session(Shell(c.script));
    EXPECT_EQ(session.WaitForExit(), c.code) << c.script;
  }
}

TEST(PtySession, WaitForExitTimesOutAndTheSessionKillsTheChild) {
  const auto start = std::chrono::steady_clock::now();
  {
    // The inner block destroys the session before the clock is read again, so a destructor that
    // waited for the sleep instead of killing it would take 30 seconds and break the 10 second
    // limit.
    PtySession session(Shell("sleep 30"));
    EXPECT_EQ(session.WaitForExit(100), -1);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

// Bytes typed to a program in raw mode count as read once it has read them, not before.
TEST(PtySession, TypedBytesAreReadOnceTheProgramTookThemIn) {
  // "ready" is printed after stty, so seeing it proves raw mode is on before anything is typed.
  // With exec the shell becomes sleep, which never reads its input, and the three bytes stay
  // unread.
  PtySession idle(Shell("stty raw -echo; echo ready; exec sleep 30"));
  ASSERT_TRUE(idle.WaitForText("ready"));
  idle.Send("abc");
  EXPECT_FALSE(idle.WaitUntilTypedIsRead(200));

  // Here head takes exactly the three typed bytes. The closing sleep keeps the program alive,
  // since a program that is gone would also make the wait return false.
  PtySession reader(Shell("stty raw -echo; echo ready; head -c 3 >/dev/null; echo took; sleep 30"));
  ASSERT_TRUE(reader.WaitForText("ready"));
  reader.Send("abc");
  EXPECT_TRUE(reader.WaitUntilTypedIsRead());
  EXPECT_TRUE(reader.WaitForText("took"));
}

TEST(PtySession, SentKeysReachTheProgram) {
  // The terminal is still in line mode, where Enter's \r arrives as the newline that ends `read`.
  // The second `read` holds the shell open until the last Send, and its success becomes exit code
  // 0.
  PtySession session(Shell("stty -echo; read line; echo \"got:$line\"; read rest"));
  session.Send("hello\r");
  EXPECT_TRUE(session.WaitForText("got:hello"));
  // This wait has to run out in full, so it gets a short limit instead of the default.
  EXPECT_FALSE(session.WaitForText("never shown", 100));
  session.Send("\r");
  EXPECT_EQ(session.WaitForExit(), 0);
}

TEST(PtySession, ChildGetsEnvironmentFolderAndTerminalSize) {
  PtySession::Options options = Shell("echo \"[$TERM][$TLY_PROBE]\"; pwd; stty size");
  options.env = {{"TLY_PROBE", "value"}};
  options.cwd = "/tmp";
  options.columns = 100;
  options.rows = 30;
  PtySession session(options);
  ASSERT_EQ(session.WaitForExit(), 0);
  // The two bracketed values take 16 + 7 = 23 columns, and the 7 spaces after them show that
  // nothing else was printed on the row.
  EXPECT_EQ(session.RowText(1).substr(0, 30), "[xterm-256color][value]       ");
  EXPECT_EQ(session.RowText(2).substr(0, 5), "/tmp ");
  // stty prints rows before columns, the reverse of the order in which the options name them.
  EXPECT_EQ(session.RowText(3).substr(0, 7), "30 100 ");
}

TEST(PtySession, EnvironmentMayChooseTheTerminalType) {
  PtySession::Options options = Shell("echo \"[$TERM]\"");
  options.env = {{"TERM", "linux"}};
  PtySession session(options);
  ASSERT_EQ(session.WaitForExit(), 0);
  EXPECT_EQ(session.RowText(1).substr(0, 7), "[linux]");
}

TEST(PtySession, RowsAreUtf8AcrossAllColumns) {
  // Box-drawing characters as UTF-8, then the cursor put at column 10 of row 5.
  PtySession session(Shell("printf '\\342\\225\\224\\342\\225\\220ab\\033[5;10H'"));
  ASSERT_EQ(session.WaitForExit(), 0);
  // Four characters and 76 spaces make the 80 columns, though the row is 84 bytes long because
  // each box character takes three.
  EXPECT_EQ(session.RowText(1), "╔═ab" + std::string(76, ' '));
  EXPECT_EQ(session.RowText(2), std::string(80, ' '));
  EXPECT_EQ(session.Text(2, 1, 3), "═ab");
  EXPECT_EQ(session.Text(79, 1, 5), "  ");  // clipped at the edge
  EXPECT_EQ(session.CellAt(1, 1).text, "╔");
  EXPECT_EQ(session.CellAt(5, 1).text, " ");
  // The escape sequence names the row first, so 5;10 means row 5, column 10.
  EXPECT_EQ(session.CursorColumn(), 10);
  EXPECT_EQ(session.CursorRow(), 5);
}

TEST(PtySession, LeavingTheAlternateScreenShowsTheMainScreenAgain) {
  // What a full-screen program draws after switching screens vanishes when it switches back;
  // only what it prints afterwards stays.
  PtySession session(
      Shell("printf 'before\\033[?1049h\\033[Hfull screen\\033[?1049l\\r\\nafter\\007'"));
  ASSERT_EQ(session.WaitForExit(), 0);
  EXPECT_EQ(session.RowText(1).substr(0, 7), "before ");
  EXPECT_EQ(session.RowText(2).substr(0, 6), "after ");
  // No waiting is needed: WaitForExit has already read everything the program wrote.
  EXPECT_FALSE(session.WaitForText("full screen", 0));
  EXPECT_EQ(session.Bells(), 1);
}

TEST(PtySession, MissingProgramExitsWith127) {
  PtySession::Options options;
  options.argv = {"/nonexistent/program"};
  PtySession session(options);
  // No shell is involved here, so the harness itself has to report 127, the code a shell gives for
  // a command it cannot find.
  EXPECT_EQ(session.WaitForExit(), 127);
}

TEST(RunPiped, SeparatesOutputErrorAndExitCode) {
  const ProcessResult result =
      RunPiped({"/bin/sh", "-c", "echo out; echo err >&2; exit 4"}, {}, "");
  EXPECT_EQ(result.exit_code, 4);
  EXPECT_EQ(result.out, "out\n");
  EXPECT_EQ(result.err, "err\n");
}

TEST(RunPiped, FeedsStandardInputOrGivesDevNull) {
  // cat ends only at end of file, so this also needs the input pipe to be closed once the text is
  // written.
  EXPECT_EQ(RunPiped({"/bin/cat"}, {}, "", "line one\nline two\n").out, "line one\nline two\n");
  EXPECT_EQ(RunPiped({"/bin/sh", "-c", "cat; echo end"}, {}, "").out, "end\n");
  // Larger than a pipe's buffer, so writing and reading have to interleave.
  const std::string big(300000, 'x');
  EXPECT_EQ(RunPiped({"/bin/cat"}, {}, "", big).out.size(), big.size());
}

TEST(RunPiped, HasNoTerminalAnywhere) {
  // Each check prints its word when it finds no terminal. Opening /dev/tty fails only without a
  // controlling terminal, and the subshell keeps that failed redirection from ending the whole
  // script.
  const ProcessResult result = RunPiped(
      {"/bin/sh", "-c",
       "test -t 0 || echo in; test -t 1 || echo out; (: </dev/tty) 2>/dev/null || echo tty"},
      {}, "");
  EXPECT_EQ(result.out, "in\nout\ntty\n");
}

TEST(RunPiped, GivesEnvironmentAndFolder) {
  const ProcessResult result =
      RunPiped({"/bin/sh", "-c", "echo \"$TLY_PROBE\"; pwd"}, {{"TLY_PROBE", "value"}}, "/tmp");
  EXPECT_EQ(result.out, "value\n/tmp\n");
}

TEST(RunPiped, KillsAProgramThatRunsTooLong) {
  const auto start = std::chrono::steady_clock::now();
  // The empty fourth argument is the standard input and 200 the time limit in milliseconds;
  // running into the limit gives -1 rather than a signal's code.
  const ProcessResult result = RunPiped({"/bin/sleep", "30"}, {}, "", "", 200);
  EXPECT_EQ(result.exit_code, -1);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST(RunPiped, ReportsDeathBySignal) {
  EXPECT_EQ(RunPiped({"/bin/sh", "-c", "kill -KILL $$"}, {}, "").exit_code, 128 + 9);
}

}  // namespace
}  // namespace tly::testing
