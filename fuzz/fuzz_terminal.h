#pragma once
// The terminals the fuzz targets run the programs on. EnterTerminal records what a test
// terminal records and answers every wait for a key with Enter, so that an error box ends
// instead of waiting. KeyScriptTerminal plays keys from the input and then reports that no key
// will come, as a closed standard input does; it keeps nothing, so a long script costs no
// memory.

#include <cstdint>
#include <string_view>

#include "model/keys.h"
#include "os/terminal.h"
#include "testing/scripted_terminal.h"

namespace tly::fuzz {

class EnterTerminal : public ScriptedTerminal {
 public:
  EnterTerminal(bool full_screen, bool keyboard) : ScriptedTerminal(full_screen) {
    SetKeyboard(keyboard);
  }
  int ReadKey() override { return key::kEnter; }
};

class KeyScriptTerminal : public Terminal {
 public:
  // Each byte is a key: below 0x80 the character, from 0x80 on an extended key (128 + the
  // byte's low seven bits as the scan code).
  explicit KeyScriptTerminal(std::string_view keys) : keys_(keys) {}

  bool FullScreen() const override { return true; }
  bool HasKeyboard() const override { return true; }
  void Present(const Screen&) override {}
  int ReadKey() override {
    ++reads_;
    if (next_ == keys_.size()) return key::kNone;
    const auto byte = static_cast<std::uint8_t>(keys_[next_++]);
    return byte < 0x80 ? byte : 128 + (byte & 0x7F);
  }
  void Bell() override {}
  void Tone(int, int) override {}
  void WriteLine(std::string_view) override {}
  void WriteErrorLine(std::string_view) override {}
  void Close() override {}

  // How often a key was asked for after the script ended.
  std::size_t ReadsPastTheEnd() const { return reads_ > keys_.size() ? reads_ - keys_.size() : 0; }

 private:
  std::string_view keys_;
  std::size_t next_ = 0;
  std::size_t reads_ = 0;
};

}  // namespace tly::fuzz
