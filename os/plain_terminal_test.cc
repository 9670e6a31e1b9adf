// The terminal of a program whose standard output is no terminal, seen through its file
// descriptors.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "model/keys.h"
#include "os/open_terminal.h"
#include "os/terminal.h"

namespace tly {
namespace {

// Points standard input at `input` and standard output and error at temporary files for the
// test's lifetime.
class PlainTerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Anything the test runner has buffered goes out now; flushed later, it would land in the
    // temporary file and spoil the comparison.
    std::fflush(stdout);
    std::fflush(stderr);
    for (int fd = 0; fd < 3; ++fd) saved_[fd] = dup(fd);
    out_ = std::tmpfile();
    err_ = std::tmpfile();
    dup2(fileno(out_), 1);
    dup2(fileno(err_), 2);
    UseInput(open("/dev/null", O_RDONLY));
  }
  void TearDown() override {
    Restore();
    std::fclose(out_);
    std::fclose(err_);
    if (master_ >= 0) close(master_);
  }

  // Takes over `fd`: descriptor 0 keeps the open file alive after `fd` itself is closed.
  void UseInput(int fd) {
    dup2(fd, 0);
    close(fd);
  }
  // Runs once, though Out, Err and TearDown each call it: a second pass would copy from saved
  // descriptors that are already closed.
  void Restore() {
    if (restored_) return;
    restored_ = true;
    std::fflush(stdout);
    std::fflush(stderr);
    for (int fd = 0; fd < 3; ++fd) {
      dup2(saved_[fd], fd);
      close(saved_[fd]);
    }
  }
  static std::string Content(std::FILE* file) {
    std::string text;
    // Descriptor and stream share one file offset, which the terminal's writes have left at the
    // end.
    std::rewind(file);
    for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
    return text;
  }
  // Puts the real descriptors back first, so whatever the terminal writes after this call is not
  // captured.
  std::string Out() {
    Restore();
    return Content(out_);
  }
  std::string Err() {
    Restore();
    return Content(err_);
  }

  int saved_[3] = {-1, -1, -1};
  bool restored_ = false;
  std::FILE* out_ = nullptr;
  std::FILE* err_ = nullptr;
  int master_ = -1;
};

TEST_F(PlainTerminalTest, WritesLinesAsUtf8WithoutEscapes) {
  std::unique_ptr<Terminal> terminal = OpenTerminal();
  EXPECT_FALSE(terminal->FullScreen());
  Screen screen;
  screen.Write(1, 1, "drawn", 0x1E);
  terminal->Present(screen);
  terminal->WriteLine("\xFE Done...");
  terminal->Bell();
  terminal->Tone(500, 50);
  terminal->WriteErrorLine("Can't find directory!");
  terminal->WriteLine("\xC9\xCD\xBB");
  terminal->Close();
  // "drawn" is missing because Present does nothing here, and Bell and Tone add no bytes.
  EXPECT_EQ(Out(), "\u25A0 Done...\n\u2554\u2550\u2557\n");
  EXPECT_EQ(Err(), "Can't find directory!\n");
}

TEST_F(PlainTerminalTest, NeverWaitsForKeysWithoutATerminal) {
  struct Case {
    const char* name;
    const char* input;  // nullptr: /dev/null
  };
  for (const Case& c : {Case{"devnull", nullptr}, Case{"file", "keys\r\n"}}) {
    if (c.input != nullptr) {
      std::FILE* file = std::tmpfile();
      std::fputs(c.input, file);
      std::fflush(file);
      // The duplicate shares this offset; without the rewind, input would start at the end, after
      // the 6 bytes, and look empty.
      std::rewind(file);
      UseInput(dup(fileno(file)));
      std::fclose(file);
    }
    std::unique_ptr<Terminal> terminal = OpenTerminal();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(terminal->HasKeyboard()) << c.name;
    EXPECT_EQ(terminal->ReadKey(), key::kNone) << c.name;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << c.name;
  }
}

TEST_F(PlainTerminalTest, ReadsKeysFromATerminalOnStandardInput) {
  int slave = -1;
  ASSERT_EQ(openpty(&master_, &slave, nullptr, nullptr, nullptr), 0);
  UseInput(slave);
  std::unique_ptr<Terminal> terminal = OpenTerminal();
  EXPECT_FALSE(terminal->FullScreen());
  EXPECT_TRUE(terminal->HasKeyboard());
  // The closing \r also releases the input: a new pty is in line mode and hands nothing to the
  // reader before a line ends. The 'y' right after the arrow's sequence shows that the decoder
  // takes ESC [ A and no more.
  const std::string typed = "x\x1b[Ay\r";
  ASSERT_EQ(write(master_, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
  EXPECT_EQ(terminal->ReadKey(), 'x');
  EXPECT_EQ(terminal->ReadKey(), key::kUp);
  EXPECT_EQ(terminal->ReadKey(), 'y');
  EXPECT_EQ(terminal->ReadKey(), key::kEnter);
  // The terminal goes away: no key will ever come.
  close(master_);
  // Keeps TearDown from closing the same number again.
  master_ = -1;
  EXPECT_EQ(terminal->ReadKey(), key::kNone);
}

}  // namespace
}  // namespace tly
