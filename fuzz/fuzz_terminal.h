#pragma once
// The terminal the fuzz targets run the programs on: it records what a test terminal records
// and answers every wait for a key with Enter, so that an error box ends instead of waiting.

#include "console/keys.h"
#include "console/terminal.h"

namespace tly::fuzz {

class EnterTerminal : public ScriptedTerminal {
 public:
  EnterTerminal(bool full_screen, bool keyboard) : ScriptedTerminal(full_screen) {
    SetKeyboard(keyboard);
  }
  int ReadKey() override { return key::kEnter; }
};

}  // namespace tly::fuzz
