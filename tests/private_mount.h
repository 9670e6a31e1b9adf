#pragma once
// Runs a piece of a test in a child process that has a small file system of its own (a tmpfs
// mounted in a private mount namespace), to see what the programs do on a full disk or on a
// file system mounted read-only, without touching the machine's own mounts.

#include <functional>
#include <optional>
#include <string>

namespace tly::testing {

// Mounts a tmpfs of `kib` KiB at a fresh folder and calls `body` with its path in a child
// process; `body`'s result is the child's exit code (0 to 125), given back. Nothing when this
// machine does not let a process mount in a namespace of its own (the caller then skips).
// `body` may call RemountReadOnly to make its file system read-only.
std::optional<int> InPrivateFileSystem(int kib, const std::function<int(const std::string&)>& body);

// Inside InPrivateFileSystem's body: remounts its folder read-only. False when that failed.
bool RemountReadOnly(const std::string& folder);

// Fills the file system of `folder` up with one file of zeros, so that the next write that
// needs a block fails with ENOSPC.
void FillUp(const std::string& folder);

}  // namespace tly::testing
