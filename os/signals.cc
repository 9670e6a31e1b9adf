#include "os/signals.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace tly {
namespace {

constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// A run writes 33 screens at most; the slots and the pool of their paths are fixed so that
// the handler reads nothing that is being allocated. The paths of the slots in use lie one
// after another in the pool, which is used from its start again once no slot is in use: a
// batch of screens touches a page of it, not a page a path.
constexpr int kSlots = 64;
constexpr std::size_t kPoolBytes = 64 * 1024;

struct Slot {
  volatile sig_atomic_t used = 0;
  const char* path = nullptr;  // in the pool
};
Slot g_slots[kSlots];
char g_pool[kPoolBytes];
std::size_t g_pool_used = 0;  // bytes of the pool taken since it was last empty
int g_slots_used = 0;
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
  const std::size_t size = std::strlen(host_path) + 1;
  if (size > kPoolBytes - g_pool_used) return -1;
  for (int i = 0; i < kSlots; ++i) {
    if (g_slots[i].used) continue;
    char* path = g_pool + g_pool_used;
    std::memcpy(path, host_path, size);
    g_pool_used += size;
    g_slots[i].path = path;
    std::atomic_signal_fence(std::memory_order_seq_cst);  // the path is whole before it counts
    g_slots[i].used = 1;
    ++g_slots_used;
    return i;
  }
  return -1;
}

void ForgetTemporaryFile(int slot) {
  if (slot < 0 || slot >= kSlots || !g_slots[slot].used) return;
  g_slots[slot].used = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  // No slot in use: no path in the pool is read any more.
  if (--g_slots_used == 0) g_pool_used = 0;
}

}  // namespace tly
