#pragma once

#include <deque>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/screen.h"
#include "os/terminal.h"

namespace tly {

// A terminal for tests: keys come from a script, everything shown or sounded is recorded.
class ScriptedTerminal : public Terminal {
 public:
  explicit ScriptedTerminal(bool full_screen = true) : full_screen_(full_screen) {}

  void AddKeys(std::initializer_list<int> keys) { keys_.insert(keys_.end(), keys); }
  // Adds each byte of the text as a key.
  void AddText(std::string_view text) {
    for (char c : text) keys_.push_back(static_cast<unsigned char>(c));
  }
  std::size_t KeysLeft() const { return keys_.size(); }

  bool FullScreen() const override { return full_screen_; }
  bool HasKeyboard() const override { return keyboard_; }
  void SetKeyboard(bool keyboard) { keyboard_ = keyboard; }

  void Present(const Screen& screen) override {
    presented_ = screen;
    ++presents_;
  }
  // Running out of script keys is a test fault, not a program path: it throws so that a test
  // whose flow waits for more keys than it gave fails instead of hanging.
  int ReadKey() override;
  void TakeTypedKeys() override { ++takes_; }
  void Bell() override { ++bells_; }
  void Tone(int hertz, int milliseconds) override {
    tones_.emplace_back(hertz, milliseconds);
    screens_at_tones_.push_back(presented_);
  }
  void WriteLine(std::string_view cp437) override { lines_.emplace_back(cp437); }
  void WriteErrorLine(std::string_view cp437) override { error_lines_.emplace_back(cp437); }
  void Close() override { closed_ = true; }

  const Screen& Presented() const { return presented_; }
  int Presents() const { return presents_; }
  int Bells() const { return bells_; }
  const std::vector<std::pair<int, int>>& Tones() const { return tones_; }
  const std::vector<std::string>& Lines() const { return lines_; }
  const std::vector<std::string>& ErrorLines() const { return error_lines_; }
  bool Closed() const { return closed_; }
  // The screen as it was presented when each key was read, oldest first.
  const std::vector<Screen>& ScreensAtKeys() const { return screens_at_keys_; }
  // The screen as it was presented when each tone began: what the user sees while it sounds.
  const std::vector<Screen>& ScreensAtTones() const { return screens_at_tones_; }
  int Takes() const { return takes_; }

 private:
  bool full_screen_;
  bool keyboard_ = true;
  std::deque<int> keys_;
  Screen presented_;
  int presents_ = 0;
  int bells_ = 0;
  std::vector<std::pair<int, int>> tones_;
  std::vector<std::string> lines_;
  std::vector<std::string> error_lines_;
  std::vector<Screen> screens_at_keys_;
  std::vector<Screen> screens_at_tones_;
  int takes_ = 0;
  bool closed_ = false;
};

}  // namespace tly
