/*
 * Hands out the scripted keys in order, noting the presented screen before each one.
 */
#include "testing/scripted_terminal.h"

#include <stdexcept>

namespace tly {

int ScriptedTerminal::ReadKey() {
  if (keys_.empty()) throw std::logic_error("the key script ran out");
  screens_at_keys_.push_back(presented_);
  const int key = keys_.front();
  keys_.pop_front();
  return key;
}

}  // namespace tly
