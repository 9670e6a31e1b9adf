#pragma once
// The one handler of the signals that end a program from outside (SIGINT, SIGTERM, SIGHUP,
// SIGQUIT). It removes the temporary files the program is still writing, gives the terminal
// back when a full-screen session holds it, and then ends the process by the same signal,
// so that the parent sees it (a shell shows 128 + the signal). It calls only
// async-signal-safe functions.

#include <string_view>

namespace tly {

// Installs the handler for each of the signals whose action is still the default (a signal
// the parent set to be ignored stays ignored). Once per process; later calls do nothing.
void InstallEndSignalHandler();

// Set by the full-screen terminal: called from the handler to restore the terminal; it must
// be async-signal-safe. nullptr when nothing is to be restored.
void SetSignalTerminalRestore(void (*restore)());

// A read of a file mapped into memory that the disk fails, or that another program cut short,
// raises SIGBUS. From this call on, that signal is a fault like any other the run reports:
// the handler removes the temporary files, gives the terminal back, writes `line` and a
// newline on standard error, and ends the process with `exit_code`. A later call replaces the
// line; a line longer than the handler keeps is cut.
void InstallMappedReadFaultHandler(std::string_view line, int exit_code);

// A temporary file for the handler to remove: its name in the folder open as `folder_fd`,
// which stays open until the file is forgotten. The handler removes it with unlinkat, so the
// depth of the folder does not matter. Registered before the file is created and forgotten
// after it is renamed or removed: the handler may then try a name that is not there, which
// does no harm. Returns the file's slot; -1 only for a name longer than a folder entry can be
// (no such file can exist). Slots are added as needed, so every file is registered.
int RegisterTemporaryFile(int folder_fd, const char* name);
void ForgetTemporaryFile(int slot);

}  // namespace tly
