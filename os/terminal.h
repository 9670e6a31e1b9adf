#pragma once
// The terminal a program talks to: it shows the program's Screen, delivers keys and sounds.
// Two real backends (full-screen on a terminal, plain lines otherwise, see os/open_terminal.h)
// and a scripted double for tests (testing/scripted_terminal.h).

#include <string_view>

#include "model/screen.h"

namespace tly {

class Terminal {
 public:
  virtual ~Terminal() = default;

  // True when the Screen is shown full-screen; false for the plain backend, which draws
  // nothing and takes the program's status lines as text lines instead.
  virtual bool FullScreen() const = 0;
  // True when keys can be read (standard input is a terminal, or a script has keys).
  virtual bool HasKeyboard() const = 0;

  // Shows the screen, sending only what changed since the last call. The first call takes
  // over the terminal; the plain backend ignores it.
  virtual void Present(const Screen& screen) = 0;

  // Waits for the next key and returns its code (model/keys.h); key::kNone when no key can
  // ever come.
  virtual int ReadKey() = 0;
  // Takes in, without waiting, the keys typed so far and keeps them for ReadKey. A program
  // that pauses (a title screen) calls it between its clock readings, so that the keys are
  // decoded as they arrive: an ESC typed during the pause stays an ESC, however long after it
  // the next key comes. A terminal whose keys keep their timing anyway does nothing.
  virtual void TakeTypedKeys() {}

  virtual void Bell() = 0;
  virtual void Tone(int hertz, int milliseconds) = 0;

  // A line for the plain backend's standard output (code page 437 in, UTF-8 out). The
  // full-screen backend writes it to standard output only before it took over the terminal.
  virtual void WriteLine(std::string_view cp437) = 0;
  // A line for standard error, in the same way.
  virtual void WriteErrorLine(std::string_view cp437) = 0;

  // Ends the session: the last presented screen stays visible in the terminal.
  virtual void Close() = 0;
};

}  // namespace tly
