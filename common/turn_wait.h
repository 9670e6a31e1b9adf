#pragma once
// How the programs wait while another program writes in a folder they are to write in: they
// say so once, try again every tenth of a second, and give up after a minute, which is far
// longer than any run takes to write its files.

#include <functional>
#include <string_view>

#include "os/clock.h"
#include "os/file_system.h"

namespace tly {

inline constexpr int kTurnWaitSeconds = 60;
inline constexpr int kTurnPauseMilliseconds = 100;

// `say` is called with the folder the first time it is found taken. The pauses are slept on
// the clock, so a test's clock waits no real time.
TurnWait WaitForTurn(Clock& clock, std::function<void(std::string_view folder)> say,
                     int seconds = kTurnWaitSeconds);

}  // namespace tly
