// Times the user pass over a 65,535-user base in a real folder, read through the host file
// layer. The whole run's goal is measured by whole_run_bench; this one only shows where the
// user pass stands.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "generator/user_pass.h"
#include "os/host_file_system.h"
#include "testing/map_environment.h"
#include "testing/scripted_terminal.h"
#include "tests/board_fixture.h"

namespace tly {
namespace {

// Sizes both the generated board and the byte count reported at the end, so the two stay in step.
constexpr int kUsers = 65535;

// Varied users, from a fixed seed: names of different lengths, dates over two years, all
// kinds of counts, a few unwanted and deleted ones.
fixture::Board BenchBoard() {
  fixture::Board board;
  board.config.UnwantedUsers[0].Assign("Sysop");
  board.config.UnwantedUsers[1].Assign("Guest User");
  const std::uint16_t levels[] = {5, 10, 20, 100, 255};
  const char* descriptions[] = {"Twit", "New User", "Regular", "Co-Sysop", "Sysop"};
  for (int i = 0; i < 5; ++i) {
    board.config.SecLevel[i] = levels[i];
    board.config.SecDescription[i].Assign(descriptions[i]);
  }
  const char* first[] = {"Ann", "Bob", "Carla", "Dmitri", "Eve", "Frank", "Gwen", "Hal"};
  const char* last[] = {"Baker", "Ng", "Oakridge", "Fairweather", "Li", "Moreno", "Sato"};
  std::uint32_t seed = 12345;
  // A linear congruential step whose result lies in 0 to range - 1, so range must not be zero. The
  // shift drops the lowest bits, which repeat after short periods in such a generator.
  const auto next = [&seed](std::uint32_t range) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % range;
  };
  board.users.reserve(kUsers);
  char date[16];
  char time[8];
  for (int i = 0; i < kUsers; ++i) {
    fixture::BoardUser u;
    // Indexes 0, 5000, up to 65000 give 14 users the first unwanted name; the index at the end
    // keeps all other names distinct.
    u.UserName = i % 5000 == 0
                     ? "Sysop"
                     : std::string(first[next(8)]) + " " + last[next(7)] + " " + std::to_string(i);
    // Days stop at 28 so that every month gives a real date; the years run from 22 to 24.
    std::snprintf(date, sizeof date, "%02u-%02u-%02u", next(12) + 1, next(28) + 1, 22 + next(3));
    std::snprintf(time, sizeof time, "%02u:%02u", next(24), next(60));
    u.LastCallDate = date;
    u.LastCallTime = time;
    u.StatusFlags = static_cast<std::uint8_t>((next(20) == 0 ? fixture::kDeleted : 0) |
                                              (next(2) ? fixture::kAnsi : 0));
    u.ExtraFlags = next(4) == 0 ? fixture::kAvatar : 0;
    u.SecurityLevel = levels[next(5)];
    u.CallCount = static_cast<std::uint16_t>(next(500));
    u.PostedCount = static_cast<std::uint16_t>(next(300));
    u.UploadCount = static_cast<std::uint16_t>(next(50));
    u.DownloadCount = static_cast<std::uint16_t>(next(200));
    u.UploadedKb = static_cast<std::uint16_t>(next(20000));
    // Goes up to 59999, which fits an unsigned 16-bit counter but not a signed one.
    u.DownloadedKb = static_cast<std::uint16_t>(next(60000));
    u.DownloadedKbToday = static_cast<std::int16_t>(next(500));
    board.users.push_back(u);
  }
  return board;
}

// Owns the board on disk for its own lifetime: the constructor writes it and the destructor
// deletes the whole tree. The process id in the folder name keeps simultaneous runs apart.
struct BenchFolder {
  BenchFolder()
      : root(std::filesystem::temp_directory_path() /
             ("tly_user_pass_bench_" + std::to_string(getpid()))) {
    board = BenchBoard();
    // Absolute directories, so the host file layer finds them from any current folder.
    board.config.SystemDir.Assign((root / "RA").string() + "/");
    board.config.MsgBaseDir.Assign((root / "MSGBASE").string() + "/");
    board.config.ScreenDir.Assign((root / "SCREENS").string() + "/");
    fixture::WriteBoard(board, root);
  }
  ~BenchFolder() {
    // The overload taking an error code reports a failed removal without throwing, which matters
    // in a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
  std::string UsersPath() const { return fixture::BoardPath(board, "USERS.BBS"); }

  std::filesystem::path root;
  fixture::Board board;
};

// Not owned: main points it at its local folder before the benchmarks run, and BM_UserPass
// dereferences it without a check.
BenchFolder* folder = nullptr;
MapEnvironment no_variables;

void BM_UserPass(benchmark::State& state) {
  HostFileSystem files(no_variables);
  auto run = std::make_unique<RunState>();
  run->config = folder->board.config;
  // A fixed day keeps the pass from depending on the date of the run.
  run->TodayDate = MakeTodayDate({2024, 6, 1});
  for (auto _ : state) {
    ScriptedTerminal terminal(false);
    GeneratorConsole console(terminal);
    // The run state is allocated once, outside the timing, but its tables and totals are reset in
    // each iteration, so a pass starts without the last one's results and the reset is part of the
    // measured time.
    run->tables.ClearAll(run->config);
    run->totals = RunTotals{};
    // A true result means failure here.
    if (RunUserPass(*run, files, console)) {
      state.SkipWithError("the user pass failed");
      break;
    }
    benchmark::DoNotOptimize(run->totals);
  }
  // One pass counts as 65,535 records of 158 bytes, or 10,354,530 bytes.
  state.SetBytesProcessed(state.iterations() * kUsers * 158);
}

BENCHMARK(BM_UserPass)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tly

int main(int argc, char** argv) {
  // Without options: a few repetitions, reported with their median and spread.
  std::vector<char*> args(argv, argv + argc);
  // Named strings, because args keeps plain pointers into them that must stay valid while the
  // library parses the options.
  std::string repetitions = "--benchmark_repetitions=9";
  std::string aggregates = "--benchmark_report_aggregates_only=true";
  if (argc == 1) {
    args.push_back(repetitions.data());
    args.push_back(aggregates.data());
  }
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  // Built before the benchmarks start, so writing the board is not timed, and destroyed when main
  // returns, after they have finished.
  tly::BenchFolder bench_folder;
  tly::folder = &bench_folder;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
