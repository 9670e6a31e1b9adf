#include "console/signals.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace tly {
namespace {

constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// A run writes 33 screens at most; the slots are fixed so that the handler reads nothing that
// is being allocated.
constexpr int kSlots = 64;

struct Slot {
  volatile sig_atomic_t used = 0;
  char path[PATH_MAX] = {};
};
Slot g_slots[kSlots];
void (*volatile g_restore_terminal)() = nullptr;
bool g_installed = false;

sigset_t EndSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : kEndSignals) sigaddset(&set, s);
  return set;
}

extern "C" void OnEndSignal(int signal_number) {
  const int saved_errno = errno;
  for (Slot& slot : g_slots) {
    if (slot.used) unlink(slot.path);
  }
  if (void (*restore)() = g_restore_terminal) restore();
  signal(signal_number, SIG_DFL);
  // The signal is blocked while its handler runs; unblocked, the re-raised one ends us.
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal_number);
  raise(signal_number);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  errno = saved_errno;
}

}  // namespace

void InstallEndSignalHandler() {
  if (g_installed) return;
  g_installed = true;
  struct sigaction action {};
  action.sa_handler = OnEndSignal;
  // One ending signal at a time: a second one waits until the first has cleaned up.
  action.sa_mask = EndSignalSet();
  for (int s : kEndSignals) {
    struct sigaction old {};
    sigaction(s, nullptr, &old);
    if (old.sa_handler == SIG_DFL) sigaction(s, &action, nullptr);
  }
}

void SetSignalTerminalRestore(void (*restore)()) { g_restore_terminal = restore; }

int RegisterTemporaryFile(const char* host_path) {
  const std::size_t length = std::strlen(host_path);
  if (length >= PATH_MAX) return -1;
  for (int i = 0; i < kSlots; ++i) {
    if (g_slots[i].used) continue;
    std::memcpy(g_slots[i].path, host_path, length + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);  // the path is whole before it counts
    g_slots[i].used = 1;
    return i;
  }
  return -1;
}

void ForgetTemporaryFile(int slot) {
  if (slot < 0 || slot >= kSlots) return;
  g_slots[slot].used = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
}

}  // namespace tly
