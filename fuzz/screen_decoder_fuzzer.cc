// The viewer's decoder of ANSI and AVATAR screens on fuzzed bytes. The first byte of the input
// picks the codes (bit 7: AVATAR as well as ANSI) and a place to cut the rest in two: fed in
// two pieces, the bytes must leave the same screen, cursor and colour as fed at once, since a
// command cut off at the end of a piece waits for the next one. The transcript of the bytes
// must keep within its row limit, whatever they scroll.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "viewer/screen_decoder.h"
#include "viewer/transcript.h"

namespace {

struct Decoded {
  tly::Screen screen;
  std::uint8_t attribute = 0;
  int column = 0, row = 0;
  int pauses = 0, clears = 0, scrolled = 0;

  bool operator==(const Decoded& o) const {
    return screen == o.screen && attribute == o.attribute && column == o.column && row == o.row &&
           pauses == o.pauses && clears == o.clears && scrolled == o.scrolled;
  }
};

Decoded Decode(std::string_view first, std::string_view second, tly::Codes codes) {
  Decoded out;
  tly::DecoderHooks hooks;
  hooks.pause = [&out](const tly::ScreenRows&) { ++out.pauses; };
  hooks.before_clear = [&out](const tly::ScreenRows&) { ++out.clears; };
  hooks.scrolled_off = [&out](const tly::CellRow&) { ++out.scrolled; };
  tly::ScreenDecoder decoder(out.screen, hooks, codes);
  decoder.Feed(first);
  decoder.Feed(second);
  decoder.Finish();
  out.attribute = decoder.Attribute();
  out.column = decoder.Column();
  out.row = decoder.Row();
  if (out.column < 1 || out.column > 80 || out.row < 1 || out.row > 25) std::abort();
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const tly::Codes codes = (data[0] & 0x80) != 0 ? tly::Codes::kAvatar : tly::Codes::kAnsi;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::size_t cut = bytes.empty() ? 0 : (data[0] & 0x7f) % (bytes.size() + 1);
  const Decoded whole = Decode(bytes, {}, codes);
  const Decoded pieces = Decode(bytes.substr(0, cut), bytes.substr(cut), codes);
  if (!(whole == pieces)) std::abort();
  // What the scripts read of a file: every screen and every row that scrolled off, the last
  // rows kept.
  constexpr std::size_t kLimit = 100;
  tly::TranscriptBuilder builder(codes, kLimit);
  builder.Feed(bytes);
  const tly::Transcript transcript = builder.Finish();
  if (transcript.rows.size() > kLimit) std::abort();
  if (transcript.left_out > 0 && transcript.rows.size() != kLimit) std::abort();
  return 0;
}
