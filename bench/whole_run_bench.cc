// The whole generator run on the largest board (65,535 users, 200 areas, all 33 screens)
// against the durable floor (bench/durable_floor.c: the same reads and the same durable
// batch of writes, nothing else), on each folder given: alternating runs, medians, spread and
// the ratio of the medians, with the median processor time of each (user + system), which
// tells the run's own work from waiting for the disk. Then the generator's peak memory at
// 1,000 and 65,535 users. Each line says whether its goal was met.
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
  int runs = 31;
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

    std::vector<double> tly_ms, floor_ms, ratios, tly_cpu, floor_cpu;
    for (int i = 0; i < runs; ++i) {
      const Outcome t = Run({tly, "TLY.CFG"}, board.string());
      const Outcome b = Run(floor_args, board.string());
      if (!WIFEXITED(t.status) || WEXITSTATUS(t.status) != 0 || !WIFEXITED(b.status) ||
          WEXITSTATUS(b.status) != 0) {
        std::fprintf(stderr, "a run failed in %s\n", board.c_str());
        return 1;
      }
      tly_ms.push_back(t.ms);
      floor_ms.push_back(b.ms);
      tly_cpu.push_back(t.cpu_ms);
      floor_cpu.push_back(b.cpu_ms);
      ratios.push_back(t.ms / b.ms);
    }
    const double ratio = Quantile(tly_ms, 0.5) / Quantile(floor_ms, 0.5);
    std::printf("%s (%s), 65,535 users, 200 areas, 33 screens, %d alternating runs each:\n",
                args[f].c_str(), kind.c_str(), runs);
    std::printf("  tly            median %7.2f ms   p10 %7.2f   p90 %7.2f   cpu %6.2f ms\n",
                Quantile(tly_ms, 0.5), Quantile(tly_ms, 0.1), Quantile(tly_ms, 0.9),
                Quantile(tly_cpu, 0.5));
    std::printf("  durable floor  median %7.2f ms   p10 %7.2f   p90 %7.2f   cpu %6.2f ms\n",
                Quantile(floor_ms, 0.5), Quantile(floor_ms, 0.1), Quantile(floor_ms, 0.9),
                Quantile(floor_cpu, 0.5));
    std::printf(
        "  tly / floor    %.3f   (per pair: p10 %.3f, median %.3f, p90 %.3f)   goal 1.10: %s\n",
        ratio, Quantile(ratios, 0.1), Quantile(ratios, 0.5), Quantile(ratios, 0.9),
        ratio <= 1.10 ? "met" : "missed");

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
