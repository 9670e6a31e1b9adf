#pragma once
// Runs a built program the way a scheduler or a pipe would: no terminal anywhere, standard
// input from a text (or /dev/null), standard output and standard error collected.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tly::testing {

struct ProcessResult {
  int exit_code;  // 128 + signal when killed by one, -1 when the time ran out
  std::string out;
  std::string err;
};

// How long a test waits for a program before it takes it to hang. Only a hang ever waits
// this long: a loaded machine (sanitizers, many tests at once, two cores) may take a hundred
// times longer over a run than an idle one, and a tighter limit fails sound runs.
inline constexpr int kHangMs = 120000;

// The child's environment is this process's environment plus (overriding) `env`; it runs in
// `cwd` when that is not empty, in a session of its own without a controlling terminal.
// An empty `stdin_text` gives /dev/null as standard input. `in_child`, when given, runs in the
// child just before the program starts (to change its user, its limits, its descriptors).
ProcessResult RunPiped(const std::vector<std::string>& argv,
                       const std::vector<std::pair<std::string, std::string>>& env,
                       const std::string& cwd, const std::string& stdin_text = "",
                       int timeout_ms = kHangMs, const std::function<void()>& in_child = {});

// The environment block of a child: `environ` with `overrides` applied (shared with the
// pseudo-terminal runner).
std::vector<std::string> ChildEnvironment(
    const std::vector<std::pair<std::string, std::string>>& overrides);

}  // namespace tly::testing
