// What keeping a history costs, on the largest board (65,535 users, 200 areas, all 33
// screens), on each folder given:
// - the run with --history against the same run without, the day after a first snapshot, when
//   1 % of the users have called: alternating runs, medians (goal: at most 2x);
// - what the history grows by, over a month of daily runs at that rate, per changed user and
//   per run, and what that makes in a year of half-hourly runs (goal: at most 100 bytes per
//   changed user);
// - peak memory of the run with history at 1,000 and 65,535 users and after one and thirty
//   snapshots (it grows with the user file, not with the history);
// - a run of the month's screens, for the record.
//
// Usage: history_bench TLY MKBOARD FOLDER... [--runs N]

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_support.h"

namespace {

namespace fs = std::filesystem;
using namespace tly::bench;

constexpr int kUsers = 65535;

bool Succeeded(const Outcome& o) { return WIFEXITED(o.status) && WEXITSTATUS(o.status) == 0; }

// The board as it stands `days` days after it was made, 1 % of its users calling each day.
bool MakeBoard(const std::string& mkboard, const fs::path& board, int users, int days) {
  const Outcome made = Run({mkboard, board.string(), "--users", std::to_string(users), "--areas",
                            "200", "--days", std::to_string(days), "--active", "1"},
                           ".");
  return Succeeded(made);
}

// The rows of user_change the last snapshot wrote.
long ChangedUsers(const fs::path& history) {
  sqlite3* db = nullptr;
  long count = -1;
  if (sqlite3_open_v2(history.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT count(*) FROM user_change WHERE snapshot = "
                       "(SELECT max(id) FROM snapshot)",
                       -1, &s, nullptr);
    if (s && sqlite3_step(s) == SQLITE_ROW) count = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
  }
  sqlite3_close(db);
  return count;
}

std::uintmax_t Size(const fs::path& path) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(path, error);
  return error ? 0 : size;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  int runs = 21;
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == "--runs") {
      runs = std::max(3, std::atoi(args[i + 1].c_str()));
      args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
      break;
    }
  }
  if (args.size() < 3) {
    std::fprintf(stderr, "usage: history_bench TLY MKBOARD FOLDER... [--runs N]\n");
    return 2;
  }
  const std::string tly = fs::absolute(args[0]).string();
  const std::string mkboard = fs::absolute(args[1]).string();

  for (std::size_t f = 2; f < args.size(); ++f) {
    const fs::path root = fs::absolute(args[f]) / "tly_history_bench";
    std::error_code ignored;
    fs::remove_all(root, ignored);
    fs::create_directories(root);
    const fs::path board = root / "board";
    const fs::path history = root / "board.history";
    const fs::path first = root / "first.history";
    const std::string kind = FileSystemType(args[f]);

    // The first snapshot, then the board a day later.
    if (!MakeBoard(mkboard, board, kUsers, 0) ||
        !Succeeded(Run({tly, "--history", history.string(), "TLY.CFG"}, board.string())) ||
        !MakeBoard(mkboard, board, kUsers, 1)) {
      std::fprintf(stderr, "making the board or its first snapshot failed in %s\n", root.c_str());
      return 1;
    }
    fs::copy_file(history, first, fs::copy_options::overwrite_existing);
    Run({tly, "TLY.CFG"}, board.string());  // the screens exist, as in a nightly job

    std::vector<double> with_ms, without_ms, with_cpu, without_cpu, ratios;
    long changed = 0;
    for (int i = 0; i < runs; ++i) {
      fs::copy_file(first, history, fs::copy_options::overwrite_existing);
      const Outcome with = Run({tly, "--history", history.string(), "TLY.CFG"}, board.string());
      const Outcome without = Run({tly, "TLY.CFG"}, board.string());
      if (!Succeeded(with) || !Succeeded(without)) {
        std::fprintf(stderr, "a run failed in %s\n", board.c_str());
        return 1;
      }
      with_ms.push_back(with.ms);
      without_ms.push_back(without.ms);
      with_cpu.push_back(with.cpu_ms);
      without_cpu.push_back(without.cpu_ms);
      ratios.push_back(with.ms / without.ms);
      changed = ChangedUsers(history);
    }
    const double ratio = Quantile(with_ms, 0.5) / Quantile(without_ms, 0.5);
    std::printf(
        "%s (%s), 65,535 users, 200 areas, 33 screens, %ld users changed (%.2f %%), "
        "%d alternating runs each:\n",
        args[f].c_str(), kind.c_str(), changed, 100.0 * changed / kUsers, runs);
    std::printf("  with history     median %7.2f ms   p10 %7.2f   p90 %7.2f   cpu %6.2f ms\n",
                Quantile(with_ms, 0.5), Quantile(with_ms, 0.1), Quantile(with_ms, 0.9),
                Quantile(with_cpu, 0.5));
    std::printf("  without history  median %7.2f ms   p10 %7.2f   p90 %7.2f   cpu %6.2f ms\n",
                Quantile(without_ms, 0.5), Quantile(without_ms, 0.1), Quantile(without_ms, 0.9),
                Quantile(without_cpu, 0.5));
    std::printf(
        "  with / without   %.3f   (per pair: p10 %.3f, median %.3f, p90 %.3f)   goal 2: %s\n",
        ratio, Quantile(ratios, 0.1), Quantile(ratios, 0.5), Quantile(ratios, 0.9),
        ratio <= 2.0 ? "met" : "missed");

    // A month of daily runs at 1 %: what the file grows by.
    fs::copy_file(first, history, fs::copy_options::overwrite_existing);
    const std::uintmax_t start_size = Size(history);
    constexpr int kDays = 30;
    long month_changes = 0;
    std::vector<double> rss_one, rss_month;
    for (int day = 1; day <= kDays; ++day) {
      if (!MakeBoard(mkboard, board, kUsers, day)) return 1;
      const Outcome o = Run({tly, "--history", history.string(), "TLY.CFG"}, board.string());
      if (!Succeeded(o)) return 1;
      month_changes += ChangedUsers(history);
      (day == 1 ? rss_one : rss_month).push_back(static_cast<double>(o.max_rss_kib));
    }
    const double grown = static_cast<double>(Size(history)) - static_cast<double>(start_size);
    const double per_user = grown / static_cast<double>(month_changes);
    const double per_run = grown / kDays;
    std::printf(
        "  history          %.1f MiB after the first snapshot; %d runs added %.1f KiB for "
        "%ld changed users\n",
        static_cast<double>(start_size) / 1048576.0, kDays, grown / 1024.0, month_changes);
    std::printf(
        "  growth           %.1f bytes per changed user, %.1f KiB per run   goal 100 "
        "bytes: %s\n",
        per_user, per_run / 1024.0, per_user <= 100.0 ? "met" : "missed");
    std::printf("  a year           of half-hourly runs at this rate: %.0f MiB more\n",
                per_run * 48 * 365 / 1048576.0);

    const Outcome month =
        Run({tly, "--history", history.string(), "--period", "month", "TLY.CFG"}, board.string());
    std::printf("  month's screens  %.2f ms (cpu %.2f ms) with %d snapshots\n", month.ms,
                month.cpu_ms, kDays + 2);

    // Peak memory: against the user file's size and the history's length.
    const fs::path small = root / "small";
    const fs::path small_history = root / "small.history";
    if (!MakeBoard(mkboard, small, 1000, 0)) return 1;
    Run({tly, "--history", small_history.string(), "TLY.CFG"}, small.string());
    if (!MakeBoard(mkboard, small, 1000, 1)) return 1;
    const Outcome small_run =
        Run({tly, "--history", small_history.string(), "TLY.CFG"}, small.string());
    std::printf(
        "  peak memory      %ld KiB at 1,000 users; at 65,535: %.0f KiB after 2 "
        "snapshots, %.0f KiB after %d\n",
        small_run.max_rss_kib, Quantile(rss_one, 0.5), Quantile(rss_month, 0.5), kDays + 1);
    fs::remove_all(root, ignored);
  }
  // A benchmark reports; on a busy machine a missed goal is a reading, not a broken build.
  return 0;
}
