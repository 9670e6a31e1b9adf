#include "os/signals.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace tly {
namespace {

constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// The handler reads nothing that is being allocated: slots come in blocks that are linked in
// only once they are ready and are never freed. A run writes 33 screens, so the first block
// is usually the only one.
constexpr int kSlotsPerBlock = 64;

struct Slot {
  volatile sig_atomic_t used = 0;
  int folder = -1;
  char name[NAME_MAX + 1] = {};
};
struct Block {
  Slot slots[kSlotsPerBlock];
  std::atomic<Block*> next{nullptr};
};
Block g_first;
void (*volatile g_restore_terminal)() = nullptr;
bool g_installed = false;

sigset_t EndSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : kEndSignals) sigaddset(&set, s);
  return set;
}

// What every ending leaves behind it: no temporary file, the terminal as it was.
void CleanUp() {
  for (Block* b = &g_first; b != nullptr; b = b->next.load()) {
    for (Slot& slot : b->slots) {
      if (slot.used) unlinkat(slot.folder, slot.name, 0);
    }
  }
  if (void (*restore)() = g_restore_terminal) restore();
}

extern "C" void OnEndSignal(int signal_number) {
  const int saved_errno = errno;
  CleanUp();
  signal(signal_number, SIG_DFL);
  // The signal is blocked while its handler runs; unblocked, the re-raised one ends us.
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal_number);
  raise(signal_number);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  errno = saved_errno;
}

// The line a failed mapped read writes, kept where the handler can read it without allocating.
char g_read_fault_line[4096];
volatile sig_atomic_t g_read_fault_size = 0;
volatile sig_atomic_t g_read_fault_exit = 100;

extern "C" void OnMappedReadFault(int /*signal_number*/) {
  CleanUp();
  const char* at = g_read_fault_line;
  for (ssize_t left = g_read_fault_size; left > 0;) {
    const ssize_t n = write(STDERR_FILENO, at, static_cast<std::size_t>(left));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    at += n;
    left -= n;
  }
  _exit(g_read_fault_exit);
}

}  // namespace

void InstallMappedReadFaultHandler(std::string_view line, int exit_code) {
  // The line ends with its newline, inside the buffer.
  const std::size_t size = std::min(line.size(), sizeof g_read_fault_line - 1);
  g_read_fault_size = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  std::memcpy(g_read_fault_line, line.data(), size);
  g_read_fault_line[size] = '\n';
  g_read_fault_exit = exit_code;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  g_read_fault_size = static_cast<sig_atomic_t>(size + 1);
  struct sigaction action {};
  action.sa_handler = OnMappedReadFault;
  // An ending signal meanwhile would clean up the same files.
  action.sa_mask = EndSignalSet();
  sigaction(SIGBUS, &action, nullptr);
}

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

int RegisterTemporaryFile(int folder_fd, const char* name) {
  const std::size_t size = std::strlen(name) + 1;
  if (size > sizeof(Slot::name)) return -1;
  int index = 0;
  for (Block* b = &g_first;; b = b->next.load()) {
    for (Slot& slot : b->slots) {
      if (!slot.used) {
        slot.folder = folder_fd;
        std::memcpy(slot.name, name, size);
        std::atomic_signal_fence(std::memory_order_seq_cst);  // whole before it counts
        slot.used = 1;
        return index;
      }
      ++index;
    }
    if (b->next.load() == nullptr) b->next.store(new Block);
  }
}

void ForgetTemporaryFile(int slot) {
  if (slot < 0) return;
  Block* b = &g_first;
  for (int i = slot / kSlotsPerBlock; i > 0 && b != nullptr; --i) b = b->next.load();
  if (b == nullptr) return;
  b->slots[slot % kSlotsPerBlock].used = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
}

}  // namespace tly
