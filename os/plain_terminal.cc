// The terminal for a program whose standard output is no terminal (a scheduler, a pipe, a
// log): nothing is drawn, status lines are plain UTF-8 lines, and keys come from standard
// input only when that is a terminal.

#include "os/plain_terminal.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "model/cp437.h"
#include "model/key_decoder.h"
#include "model/keys.h"
#include "os/terminal.h"

namespace tly {
namespace {

class PlainTerminal : public Terminal {
 public:
  bool FullScreen() const override { return false; }
  bool HasKeyboard() const override { return isatty(0) == 1; }
  void Present(const Screen&) override {}

  int ReadKey() override {
    if (!HasKeyboard()) return key::kNone;  // never wait without someone to type
    for (;;) {
      if (std::optional<int> k = decoder_.NextKey()) return *k;
      if (input_closed_) return key::kNone;
      pollfd fd{0, POLLIN, 0};
      const int ready = poll(&fd, 1, decoder_.Waiting() ? KeyDecoder::kEscapeDelayMs : -1);
      if (ready < 0 && errno == EINTR) continue;
      if (ready == 0) {
        decoder_.Timeout();
        continue;
      }
      unsigned char bytes[64];
      const ssize_t n = ready < 0 ? -1 : read(0, bytes, sizeof bytes);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        input_closed_ = true;
        decoder_.Timeout();
        continue;
      }
      for (ssize_t i = 0; i < n; ++i) decoder_.Feed(bytes[i]);
    }
  }

  // No sound and no escape characters in plain output.
  void Bell() override {}
  void Tone(int, int) override {}

  void WriteLine(std::string_view cp437) override { Line(STDOUT_FILENO, cp437); }
  void WriteErrorLine(std::string_view cp437) override { Line(STDERR_FILENO, cp437); }
  void Close() override {
    std::fflush(stdout);
    std::fflush(stderr);
  }

 private:
  // Each line in one write, straight to its descriptor: a log shows it when it happens, and
  // no stream buffer stands between. A console that cannot be written has nowhere to say so.
  static void Line(int fd, std::string_view cp437) {
    std::string text = Cp437ToUtf8(cp437);
    text += '\n';
    for (std::string_view rest = text; !rest.empty();) {
      const ssize_t n = write(fd, rest.data(), rest.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;
      rest.remove_prefix(static_cast<std::size_t>(n));
    }
  }

  KeyDecoder decoder_;
  bool input_closed_ = false;
};

}  // namespace

std::unique_ptr<Terminal> OpenPlainTerminal() { return std::make_unique<PlainTerminal>(); }

}  // namespace tly
