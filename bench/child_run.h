#pragma once
// The benchmarks' runs of a built program as a child process: its time on the clock, its
// processor time and its peak memory, each run on its own (wait4 gives that child's use).

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace bench {

struct Outcome {
  double ms = 0;
  double cpu_ms = 0;  // user + system time: what the program itself worked, I/O waits aside
  long max_rss_kib = 0;
  int status = 0;
};

// Runs the program in `cwd` with no terminal: standard input and output on /dev/null, or
// standard input from `input` when it is given; standard error too when `quiet`.
inline Outcome Run(const std::vector<std::string>& argv, const std::string& cwd,
                   const std::string& input = "", bool quiet = false) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_RDWR);
    const int in = input.empty() ? null : open(input.c_str(), O_RDONLY);
    if (null < 0 || in < 0 || dup2(in, 0) < 0 || dup2(null, 1) < 0 ||
        (quiet && dup2(null, 2) < 0) || chdir(cwd.c_str()) != 0) {
      _exit(99);
    }
    execv(args[0], args.data());
    _exit(98);
  }
  Outcome o;
  rusage usage{};
  wait4(pid, &o.status, 0, &usage);
  o.ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  o.max_rss_kib = usage.ru_maxrss;
  o.cpu_ms = 1e3 * static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
             1e-3 * static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
  return o;
}

inline double Quantile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5)];
}

}  // namespace bench
