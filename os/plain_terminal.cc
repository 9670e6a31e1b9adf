// The terminal for a program whose standard output is no terminal (a scheduler, a pipe, a
// log): nothing is drawn, status lines are plain UTF-8 lines, and keys come from standard
// input only when that is a terminal.

#include "os/plain_terminal.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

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

  void WriteLine(std::string_view cp437) override { Line(stdout, cp437); }
  void WriteErrorLine(std::string_view cp437) override { Line(stderr, cp437); }
  void Close() override {
    std::fflush(stdout);
    std::fflush(stderr);
  }

 private:
  static void Line(std::FILE* stream, std::string_view cp437) {
    const std::string text = Cp437ToUtf8(cp437) + "\n";
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);  // a log shows each line when it happens
  }

  KeyDecoder decoder_;
  bool input_closed_ = false;
};

}  // namespace

std::unique_ptr<Terminal> OpenPlainTerminal() { return std::make_unique<PlainTerminal>(); }

}  // namespace tly
