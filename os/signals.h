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

// A temporary file for the handler to remove, registered before it is created and forgotten
// after it is renamed or removed: the handler may then try a name that is not there, which
// does no harm. Returns its slot, or -1 when every slot is taken or the paths in use fill
// the handler's room for them, 64 KiB (the file is then left to the next run's clean-up).
int RegisterTemporaryFile(const char* host_path);
void ForgetTemporaryFile(int slot);

}  // namespace tly
