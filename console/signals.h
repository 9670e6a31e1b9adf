#pragma once
// The one handler of the signals that end a program from outside (SIGINT, SIGTERM, SIGHUP,
// SIGQUIT). It removes the temporary files the program is still writing, gives the terminal
// back when a full-screen session holds it, and then ends the process by the same signal,
// so that the parent sees it (a shell shows 128 + the signal). It calls only
// async-signal-safe functions.

namespace tly {

// Installs the handler for each of the signals whose action is still the default (a signal
// the parent set to be ignored stays ignored). Once per process; later calls do nothing.
void InstallEndSignalHandler();

// Set by the full-screen terminal: called from the handler to restore the terminal; it must
// be async-signal-safe. nullptr when nothing is to be restored.
void SetSignalTerminalRestore(void (*restore)());

// While one lives, the ending signals wait: a temporary file is created and registered, or
// renamed and forgotten, as one step that a signal cannot split.
class EndSignalsHeld {
 public:
  EndSignalsHeld();
  ~EndSignalsHeld();
  EndSignalsHeld(const EndSignalsHeld&) = delete;
  EndSignalsHeld& operator=(const EndSignalsHeld&) = delete;

 private:
  unsigned long long saved_[16];  // the previous signal mask (a sigset_t fits)
};

// A temporary file for the handler to remove. Returns its slot, or -1 when every slot is
// taken (the file is then left to the next run's clean-up). Call with the signals held.
int RegisterTemporaryFile(const char* host_path);
void ForgetTemporaryFile(int slot);

}  // namespace tly
