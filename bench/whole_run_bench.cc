// The whole generator run on the largest board (65,535 users, 200 areas, all 33 screens)
// against two floors, on each folder given: the durable floor (bench/durable_floor.c: the same
// reads and the same durable batch of writes, nothing else) and the work floor (the same with
// the least user pass a correct run makes: durable_floor --user-pass). Alternating runs,
// medians, spread and the ratios of the medians, with the median processor time of each (user
// + system), which tells the run's own work from waiting for the disk; the goal is the run
// within 1.10 of the work floor. Then the generator's peak memory at 1,000 and 65,535 users.
// Each line says whether its goal was met.
//
// Usage: whole_run_bench TLY FLOOR MKBOARD FOLDER... [--runs N]

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_support.h"

namespace {

namespace fs = std::filesystem;
using namespace tly::bench;

// The times of one program's runs.
struct Timings {
  std::vector<double> ms, cpu_ms;

  void Add(const Outcome& o) {
    ms.push_back(o.ms);
    cpu_ms.push_back(o.cpu_ms);
  }
  void Print(const char* name) const {
    std::printf("  %-14s median %7.2f ms   p10 %7.2f   p90 %7.2f   cpu %6.2f ms\n", name,
                Quantile(ms, 0.5), Quantile(ms, 0.1), Quantile(ms, 0.9), Quantile(cpu_ms, 0.5));
  }
};

// The ratio of the medians, the spread of the ratios of the pairs, and the goal when there is
// one (0: none).
void PrintRatio(const char* name, const Timings& run, const Timings& floor,
                const std::vector<double>& pairs, double goal) {
  const double ratio = Quantile(run.ms, 0.5) / Quantile(floor.ms, 0.5);
  std::printf("  %-14s %.3f   (per pair: p10 %.3f, median %.3f, p90 %.3f)", name, ratio,
              Quantile(pairs, 0.1), Quantile(pairs, 0.5), Quantile(pairs, 0.9));
  if (goal > 0) std::printf("   goal %.2f: %s", goal, ratio <= goal ? "met" : "missed");
  std::printf("\n");
}

bool MakeBoard(const std::string& mkboard, const fs::path& board, int users) {
  std::error_code ignored;
  fs::remove_all(board, ignored);
  const Outcome made =
      Run({mkboard, board.string(), "--users", std::to_string(users), "--areas", "200"}, ".");
  return WIFEXITED(made.status) && WEXITSTATUS(made.status) == 0;
}

std::vector<std::string> ScreenSizes(const fs::path& screens) {
  std::vector<std::string> sizes;
  for (const char* stem : {"TLY_AREA", "TLY_ULKB", "TLY_DLKB", "TLY_ULTM", "TLY_DLTM", "TLY_CALL",
                           "TLY_MSGS", "TLY_LAST", "TLY_FILE", "TLY_SYST", "TLY_SECL"}) {
    for (const char* ext : {".ASC", ".ANS", ".AVT"}) {
      sizes.push_back(std::to_string(fs::file_size(screens / (std::string(stem) + ext))));
    }
  }
  return sizes;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  int runs = 101;  // a few milliseconds each: enough runs that the medians hold on a busy machine
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == "--runs") {
      runs = std::max(3, std::atoi(args[i + 1].c_str()));
      args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
      break;
    }
  }
  if (args.size() < 4) {
    std::fprintf(stderr, "usage: whole_run_bench TLY FLOOR MKBOARD FOLDER... [--runs N]\n");
    return 2;
  }
  const std::string tly = fs::absolute(args[0]).string();
  const std::string floor = fs::absolute(args[1]).string();
  const std::string mkboard = fs::absolute(args[2]).string();

  for (std::size_t f = 3; f < args.size(); ++f) {
    const fs::path board = fs::absolute(args[f]) / "tly_bench_board";
    const std::string kind = FileSystemType(args[f]);
    if (!MakeBoard(mkboard, board, 65535)) {
      std::fprintf(stderr, "mkboard failed in %s\n", board.c_str());
      return 1;
    }
    Run({tly, "TLY.CFG"}, board.string());  // the screens exist from here on, as in a nightly job
    std::vector<std::string> floor_args = {floor, board.string()};
    for (const std::string& size : ScreenSizes(board / "SCREENS")) floor_args.push_back(size);
    std::vector<std::string> work_args = floor_args;
    work_args.insert(work_args.begin() + 1, "--user-pass");

    Timings tly_t, floor_t, work_t;
    std::vector<double> floor_ratios, work_ratios;
    for (int i = 0; i < runs; ++i) {
      const Outcome t = Run({tly, "TLY.CFG"}, board.string());
      const Outcome b = Run(floor_args, board.string());
      const Outcome w = Run(work_args, board.string());
      for (const Outcome* o : {&t, &b, &w}) {
        if (!WIFEXITED(o->status) || WEXITSTATUS(o->status) != 0) {
          std::fprintf(stderr, "a run failed in %s\n", board.c_str());
          return 1;
        }
      }
      tly_t.Add(t);
      floor_t.Add(b);
      work_t.Add(w);
      floor_ratios.push_back(t.ms / b.ms);
      work_ratios.push_back(t.ms / w.ms);
    }
    std::printf("%s (%s), 65,535 users, 200 areas, 33 screens, %d alternating runs each:\n",
                args[f].c_str(), kind.c_str(), runs);
    tly_t.Print("tly");
    floor_t.Print("durable floor");
    work_t.Print("work floor");
    PrintRatio("tly / durable", tly_t, floor_t, floor_ratios, 0);
    PrintRatio("tly / work", tly_t, work_t, work_ratios, 1.10);

    // Peak memory does not grow with the user base.
    std::vector<double> large_rss, small_rss;
    for (int i = 0; i < 5; ++i)
      large_rss.push_back(Run({tly, "TLY.CFG"}, board.string()).max_rss_kib);
    const fs::path small = fs::absolute(args[f]) / "tly_bench_board_small";
    if (!MakeBoard(mkboard, small, 1000)) return 1;
    for (int i = 0; i < 5; ++i)
      small_rss.push_back(Run({tly, "TLY.CFG"}, small.string()).max_rss_kib);
    const double large_kib = Quantile(large_rss, 0.5);
    const double small_kib = Quantile(small_rss, 0.5);
    const double growth = 100.0 * (large_kib - small_kib) / small_kib;
    std::printf(
        "  peak memory    %.0f KiB at 1,000 users, %.0f KiB at 65,535 (%+.1f %%)   goal 10 %%: "
        "%s\n",
        small_kib, large_kib, growth, growth <= 10.0 && growth >= -10.0 ? "met" : "missed");
    std::error_code ignored;
    fs::remove_all(board, ignored);
    fs::remove_all(small, ignored);
  }
  // A benchmark reports; on a busy machine a missed goal is a reading, not a broken build.
  return 0;
}
