/*
 * Starts a program with pipes for its standard streams and moves data through them in one poll
 * loop, so that neither side can block the other for good. The arguments and the environment block
 * are built before the fork, because the child may do little between fork and exec. Once the pipes
 * are closed, a second loop reaps the child. One deadline covers both loops, and passing it kills
 * the child and gives exit code -1.
 */
#include "tests/process_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>

extern char** environ;

namespace tly::testing {
namespace {

using Clock = std::chrono::steady_clock;

// A child killed by SIGKILL (9) gives 128 + 9 = 137, as a shell reports it.
int ExitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

// Never negative, since poll takes a negative timeout as waiting without end; 0 means the deadline
// has passed.
int MillisecondsLeft(Clock::time_point deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left < 0 ? 0 : static_cast<int>(left);
}

// Pointers into the strings, ending with a null pointer, as execve wants them.
std::vector<char*> PointerArray(std::vector<std::string>& strings) {
  // The pointers borrow the strings' buffers: the vector must outlive them and stay unchanged
  // until exec.
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// The -1 makes a second call harmless and tells the poll loop that this end is finished.
void CloseIfOpen(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

}  // namespace

// Keeps the order of first appearance, and a later value replaces an earlier one in place: A=1,
// B=2 with overrides A=3, C=4 gives A=3, B=2, C=4. Entries without "=" are dropped.
std::vector<std::string> ChildEnvironment(
    const std::vector<std::pair<std::string, std::string>>& overrides) {
  std::map<std::string, std::string> values;
  std::vector<std::string> order;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    const std::string text(*entry);
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos) continue;
    const std::string name = text.substr(0, equals);
    if (!values.count(name)) order.push_back(name);
    values[name] = text.substr(equals + 1);
  }
  for (const auto& [name, value] : overrides) {
    if (!values.count(name)) order.push_back(name);
    values[name] = value;
  }
  std::vector<std::string> block;
  for (const std::string& name : order) block.push_back(name + "=" + values[name]);
  return block;
}

ProcessResult RunPiped(const std::vector<std::string>& argv,
                       const std::vector<std::pair<std::string, std::string>>& env,
                       const std::string& cwd, const std::string& stdin_text, int timeout_ms,
                       const std::function<void()>& in_child) {
  ProcessResult result{-1, "", ""};
  if (argv.empty()) return result;

  std::vector<std::string> args = argv;
  std::vector<std::string> environment = ChildEnvironment(env);
  std::vector<char*> arg_pointers = PointerArray(args);
  std::vector<char*> env_pointers = PointerArray(environment);

  int in_pipe[2] = {-1, -1}, out_pipe[2] = {-1, -1}, err_pipe[2] = {-1, -1};
  const bool feed_stdin = !stdin_text.empty();
  // Close-on-exec keeps the original pipe ends out of the program; the copies dup2 makes on 0, 1
  // and 2 do not carry the flag. A child that kept the write end of its own input would never see
  // its end.
  if ((feed_stdin && pipe2(in_pipe, O_CLOEXEC) != 0) || pipe2(out_pipe, O_CLOEXEC) != 0 ||
      pipe2(err_pipe, O_CLOEXEC) != 0) {
    for (int* p : {in_pipe, out_pipe, err_pipe}) {
      CloseIfOpen(p[0]);
      CloseIfOpen(p[1]);
    }
    result.err = std::string("pipe: ") + std::strerror(errno);
    return result;
  }

  // Writing to a child that stopped reading must not kill the test with SIGPIPE.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction previous_pipe {};
  sigaction(SIGPIPE, &ignore, &previous_pipe);

  const pid_t pid = fork();
  if (pid == 0) {
    // The child: only async-signal-safe calls from here to exec.
    setsid();  // no controlling terminal, as under a scheduler
    // An ignored signal stays ignored across exec, as does the signal mask, so both are reset for
    // the program.
    signal(SIGPIPE, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    int input = feed_stdin ? in_pipe[0] : open("/dev/null", O_RDONLY);
    if (input < 0 || dup2(input, 0) < 0 || dup2(out_pipe[1], 1) < 0 || dup2(err_pipe[1], 2) < 0)
      _exit(127);
    if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(127);
    // Runs after the streams and the folder are set, so it sees the descriptors the program will
    // get.
    if (in_child) in_child();
    // The search for the program uses this process's PATH, not the one in the new block.
    execvpe(arg_pointers[0], arg_pointers.data(), env_pointers.data());
    const char message[] = "exec failed\n";
    (void)!write(2, message, sizeof message - 1);
    _exit(127);
  }

  // The parent must drop the child's ends, or its reads would never reach end of file.
  CloseIfOpen(in_pipe[0]);
  CloseIfOpen(out_pipe[1]);
  CloseIfOpen(err_pipe[1]);
  if (pid < 0) {
    CloseIfOpen(in_pipe[1]);
    CloseIfOpen(out_pipe[0]);
    CloseIfOpen(err_pipe[0]);
    sigaction(SIGPIPE, &previous_pipe, nullptr);
    result.err = std::string("fork: ") + std::strerror(errno);
    return result;
  }

  // A blocking write of a long text could stall here while the child stalls on a full output pipe.
  if (in_pipe[1] >= 0) fcntl(in_pipe[1], F_SETFL, O_NONBLOCK);
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  std::size_t written = 0;
  bool timed_out = false;
  while (out_pipe[0] >= 0 || err_pipe[0] >= 0 || in_pipe[1] >= 0) {
    pollfd fds[3];
    int count = 0;
    for (int fd : {out_pipe[0], err_pipe[0]}) {
      if (fd >= 0) fds[count++] = pollfd{fd, POLLIN, 0};
    }
    if (in_pipe[1] >= 0) fds[count++] = pollfd{in_pipe[1], POLLOUT, 0};
    const int left = MillisecondsLeft(deadline);
    if (left == 0) {
      timed_out = true;
      break;
    }
    const int ready = poll(fds, count, left);
    if (ready < 0 && errno != EINTR) break;
    for (int i = 0; i < count && ready > 0; ++i) {
      if (fds[i].revents == 0) continue;
      if (fds[i].fd == in_pipe[1]) {
        const ssize_t n =
            write(in_pipe[1], stdin_text.data() + written, stdin_text.size() - written);
        if (n > 0) written += static_cast<std::size_t>(n);
        // Closing tells the child its input has ended; a child that closed its input early (EPIPE)
        // also ends the feeding without failing the run.
        if ((n < 0 && errno != EAGAIN && errno != EINTR) || written == stdin_text.size())
          CloseIfOpen(in_pipe[1]);
        continue;
      }
      char buffer[4096];
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        (fds[i].fd == out_pipe[0] ? result.out : result.err).append(buffer, n);
      } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
        CloseIfOpen(fds[i].fd == out_pipe[0] ? out_pipe[0] : err_pipe[0]);
      }
    }
  }
  CloseIfOpen(in_pipe[1]);
  CloseIfOpen(out_pipe[0]);
  CloseIfOpen(err_pipe[0]);

  // The pipes are closed; the child may still be running (or may have left the pipes to a
  // child of its own). Wait for it until the deadline, then kill it.
  if (timed_out) kill(pid, SIGKILL);
  int status = 0;
  for (;;) {
    // Does not block, so the deadline is still checked every 2 ms or so while the child runs on.
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      result.exit_code = timed_out ? -1 : ExitCodeOf(status);
      break;
    }
    if (done < 0 && errno != EINTR) break;
    if (!timed_out && MillisecondsLeft(deadline) == 0) {
      timed_out = true;
      kill(pid, SIGKILL);
    }
    poll(nullptr, 0, 2);
  }
  sigaction(SIGPIPE, &previous_pipe, nullptr);
  return result;
}

}  // namespace tly::testing
