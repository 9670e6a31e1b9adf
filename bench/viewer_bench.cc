// tlyview --text and --html on 1 MB inputs of the kinds that cost the viewer most: screens
// each cleared with ESC [ 2 J, one tall scrolling picture, line feeds only, CR LF only, AVATAR
// repeats of a 255-byte pattern, and the worst shapes of each command (repeated line feeds,
// runs of one character, clears, inserted lines, random bytes). For each: the medians of the
// runs' time on the clock and processor time (process start included), MB/s on the processor
// time (the program's own work, which a machine shared with other jobs leaves as it is while
// the clock time grows), and the peak memory of the largest run. Each line says whether its
// goal was met: at least 20 MB/s and under 64 MB.
//
// Usage: viewer_bench TLYVIEW FOLDER [--runs N]

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench_support.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kSize = 1 << 20;
constexpr std::size_t kWorstSize = 8 << 20;
constexpr double kLeastMbPerSecond = 20;
constexpr double kMostPeakMb = 64;

// A fixed sequence of numbers, so that every run of the benchmark reads the same bytes.
struct Numbers {
  std::uint64_t state = 0x9e3779b97f4a7c15u;
  std::uint32_t Next(std::uint32_t below) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    return static_cast<std::uint32_t>(state >> 33) % below;
  }
};

// The pattern repeated up to kSize bytes.
std::string Repeated(const std::string& pattern) {
  std::string out;
  while (out.size() < kSize) out += pattern;
  out.resize(kSize);
  return out;
}

// Coloured lines of blocks, shades and letters, as BBS art has them.
std::string ArtLine(Numbers& n) {
  static const char kChars[] = "\xdb\xb0\xb1\xb2\xdc\xdf abcdefgh";
  std::string line = "\x1b[" + std::to_string(n.Next(2)) + ";3" + std::to_string(n.Next(8)) + "m";
  const std::uint32_t length = 20 + n.Next(59);
  for (std::uint32_t i = 0; i < length; ++i) line += kChars[n.Next(sizeof kChars - 1)];
  return line + "\r\n";
}

std::string Screens() {
  Numbers n;
  std::string out;
  while (out.size() < kSize) {
    out += "\x1b[2J";
    for (int row = 0; row < 22; ++row) out += ArtLine(n);
  }
  out.resize(kSize);
  return out;
}

std::string TallPicture() {
  Numbers n;
  std::string out;
  while (out.size() < kSize) out += ArtLine(n);
  out.resize(kSize);
  return out;
}

std::string AvatarRepeats() {
  Numbers n;
  std::string pattern;
  for (int i = 0; i < 255; ++i) pattern += static_cast<char>(0x20 + n.Next(0xdf));
  return Repeated("\x16\x19\xff" + pattern + "\xff");
}

// Random bytes but 0x1A, which would end the picture at once.
std::string RandomBytes() {
  Numbers n;
  std::string out(kSize, '\0');
  for (char& c : out) {
    do {
      c = static_cast<char>(n.Next(256));
    } while (c == '\x1a');
  }
  return out;
}

// The page's worst case: a new colour in every cell, so that each cell is a span of its own,
// mostly of block characters and some blinking; 8 MB of it, more rows than the row limit.
std::string ColourInEveryCell() {
  static const char kChars[] = "\xdb\xb0\xb1\xdc\xdf\xdd\xde\xc4\xcd&ab";
  Numbers n;
  std::string out;
  std::uint32_t colour = 0;
  while (out.size() < kWorstSize) {
    colour = (colour + 1 + n.Next(63)) % 64;
    out += "\x1b[3" + std::to_string(colour % 8) + ";4" + std::to_string(colour / 8);
    if (n.Next(8) == 0) out += n.Next(2) == 0 ? ";5" : ";25";
    out += 'm';
    out += kChars[n.Next(sizeof kChars - 1)];
  }
  out.resize(kWorstSize);
  return out;
}

struct Input {
  const char* name;  // the file name says its codes: .AVT files are AVATAR
  std::function<std::string()> make;
  std::size_t size = kSize;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: viewer_bench TLYVIEW FOLDER [--runs N]\n");
    return 2;
  }
  const std::string tlyview = fs::absolute(argv[1]).string();
  const fs::path folder = fs::path(argv[2]) / "viewer_inputs";
  int runs = 5;
  if (argc >= 5 && std::string(argv[3]) == "--runs") runs = std::max(1, std::atoi(argv[4]));
  fs::create_directories(folder);

  const Input inputs[] = {
      {"screens_each_cleared.ans", Screens},
      {"tall_picture.ans", TallPicture},
      {"line_feeds.ans", [] { return std::string(kSize, '\n'); }},
      {"cr_lf.ans", [] { return Repeated("\r\n"); }},
      {"repeats_of_255_bytes.avt", AvatarRepeats},
      {"repeated_line_feeds.avt", [] { return Repeated("\x16\x19\x01\n\xff"); }},
      {"runs_of_one_character.avt", [] { return Repeated("\x19X\xff"); }},
      {"clears.ans", [] { return Repeated("X\x1b[2J"); }},
      {"inserted_lines.ans", [] { return Repeated("X\x1b[L"); }},
      {"random_bytes.avt", RandomBytes},
      {"colour_in_every_cell.ans", ColourInEveryCell, kWorstSize},
  };
  std::printf(
      "tlyview on 1 MB inputs and one of 8 MB, median of %d runs (goal: %.0f MB/s, under %.0f "
      "MB)\n",
      runs, kLeastMbPerSecond, kMostPeakMb);
  bool met = true;
  // Runs the case and prints its line; `stdin_file` is fed as standard input when given.
  const auto measure = [&](const std::string& label, const std::string& mode,
                           std::vector<std::string> args, std::size_t size,
                           const std::string& stdin_file = "") {
    args.insert(args.begin(), tlyview);
    std::vector<double> ms, cpu_ms;
    long peak_kib = 0;
    int status = 0;
    for (int i = 0; i < runs; ++i) {
      const tly::bench::Outcome o =
          tly::bench::Run(args, folder.string(), stdin_file, /*quiet=*/true);
      ms.push_back(o.ms);
      cpu_ms.push_back(o.cpu_ms);
      peak_kib = std::max(peak_kib, o.max_rss_kib);
      status |= o.status;
    }
    const double median_ms = tly::bench::Quantile(ms, 0.5);
    const double median_cpu_ms = std::max(tly::bench::Quantile(cpu_ms, 0.5), 0.1);
    const double mb_per_s = (static_cast<double>(size) / 1e6) / (median_cpu_ms / 1e3);
    const double peak_mb = static_cast<double>(peak_kib) / 1024;
    const bool ok = status == 0 && mb_per_s >= kLeastMbPerSecond && peak_mb < kMostPeakMb;
    met = met && ok;
    std::printf("  %-28s %-9s %6.1f ms, cpu %6.1f ms %7.1f MB/s %6.1f MB peak  %s\n", label.c_str(),
                mode.c_str(), median_ms, median_cpu_ms, mb_per_s, peak_mb,
                status != 0 ? "FAILED TO RUN"
                : ok        ? "ok"
                            : "BELOW THE GOAL");
  };
  for (const Input& input : inputs) {
    std::ofstream(folder / input.name, std::ios::binary) << input.make();
    for (const char* mode : {"--text", "--html"}) {
      measure(input.name, mode, {mode, input.name}, input.size);
    }
  }
  // The worst page into a file, which is replaced whole: the page is held once.
  measure("colour_in_every_cell.ans", "--html -o",
          {"--html", "-o", "page.html", "colour_in_every_cell.ans"}, kWorstSize);
  // A pipe: the same tall picture from standard input.
  measure("tall_picture.ans on stdin", "--text", {"--text", "-"}, kSize,
          fs::absolute(folder / "tall_picture.ans").string());
  std::printf("  %s\n", met ? "every input met the goal" : "some input missed the goal");
  return 0;
}
