#pragma once
// What the benchmarks share: running a program as a scheduler would and timing it, quantiles,
// the kind of file system a folder is on.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace tly::bench {

struct Outcome {
  double ms = 0;
  double cpu_ms = 0;  // user + system time: what the program itself worked, I/O waits aside
  long max_rss_kib = 0;
  int status = 0;
};

// Runs the program in `cwd` with no terminal: standard input and output on /dev/null, or
// standard input from the file `input` when it is given; standard error too when `quiet`.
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

inline std::string FileSystemType(const std::string& folder) {
  struct statfs s {};
  if (statfs(folder.c_str(), &s) != 0) return "?";
  switch (static_cast<unsigned long>(s.f_type)) {
    case 0xEF53:
      return "ext4";
    case 0x01021994:
      return "tmpfs";
    case 0x58465342:
      return "xfs";
    case 0x9123683E:
      return "btrfs";
    default:
      return "type 0x" + [&] {
        char b[32];
        std::snprintf(b, sizeof b, "%lx", static_cast<unsigned long>(s.f_type));
        return std::string(b);
      }();
  }
}

}  // namespace tly::bench
