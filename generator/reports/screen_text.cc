/*
 * Replays a stream of screen bytes and returns, as UTF-8, the rows that scrolled off, each screen
 * as it stood before a clear, and what is left at the end.
 */
#include "generator/reports/screen_text.h"

#include "console/cp437.h"
#include "generator/reports/screen_decoder.h"

namespace tly {
namespace {

std::string Trimmed(std::string_view row) {
  const std::size_t end = row.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(row.substr(0, end + 1));
}

}  // namespace

std::vector<std::string> ScreenLines(const Screen& screen) {
  std::vector<std::string> lines;
  // Blank rows between lines of text stay as empty strings; only those at the bottom are dropped.
  for (int row = 1; row <= kScreenRows; ++row) lines.push_back(Trimmed(screen.RowText(row)));
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

std::string TextTranscript(std::string_view bytes) {
  std::string out;
  const auto add_screen = [&out](const Screen& screen) {
    for (const std::string& line : ScreenLines(screen)) out += Cp437ToUtf8(line) + "\n";
  };
  DecoderHooks hooks;
  hooks.before_clear = add_screen;
  // A blank row that scrolls off still gives a newline.
  hooks.scrolled_off = [&out](std::string_view row) { out += Cp437ToUtf8(Trimmed(row)) + "\n"; };
  Screen screen;
  ScreenDecoder decoder(screen, hooks);
  decoder.Feed(bytes);
  decoder.Finish();
  add_screen(screen);
  return out;
}

}  // namespace tly
