/*
 * Drops every key until Enter arrives or ReadKey returns kNone.
 */
#include "ui/wait_for_enter.h"

#include "model/keys.h"

namespace tly {

void WaitForEnter(Terminal& terminal) {
  for (;;) {
    const int k = terminal.ReadKey();
    if (k == key::kEnter || k == key::kNone) return;
  }
}

}  // namespace tly
