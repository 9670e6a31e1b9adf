/*
 * Builds a callable that sleeps one pause per retry until its allowance, shared by its copies, is
 * spent.
 */
#include "common/turn_wait.h"

#include <memory>
#include <utility>

namespace tly {

TurnWait WaitForTurn(Clock& clock, std::function<void(std::string_view folder)> say, int seconds) {
  auto waited = std::make_shared<long long>(-1);  // milliseconds; -1 before the first turn
  return [&clock, say = std::move(say), seconds, waited](std::string_view folder) {
    if (*waited < 0) {
      *waited = 0;
      if (say) say(folder);
    }
    // Only pauses count: 60 seconds allow 600, and call 601 returns false.
    if (*waited >= seconds * 1000LL) return false;
    clock.SleepMilliseconds(kTurnPauseMilliseconds);
    *waited += kTurnPauseMilliseconds;
    return true;
  };
}

}  // namespace tly
