#include "viewer/screen_text.h"

#include "viewer/screen_decoder.h"

namespace tly {
namespace {

std::string Trimmed(std::string_view row) {
  const std::size_t end = row.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(row.substr(0, end + 1));
}

}  // namespace

std::vector<std::string> ScreenLines(const Screen& screen) {
  std::vector<std::string> lines;
  for (int row = 1; row <= kScreenRows; ++row) lines.push_back(Trimmed(screen.RowText(row)));
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

std::vector<std::string> TranscriptLines(std::string_view bytes) {
  std::vector<std::string> out;
  const auto add_screen = [&out](const Screen& screen) {
    for (std::string& line : ScreenLines(screen)) out.push_back(std::move(line));
  };
  DecoderHooks hooks;
  hooks.before_clear = add_screen;
  hooks.scrolled_off = [&out](std::string_view row) { out.push_back(Trimmed(row)); };
  Screen screen;
  ScreenDecoder decoder(screen, hooks);
  decoder.Feed(bytes);
  decoder.Finish();
  add_screen(screen);
  return out;
}

}  // namespace tly
