// The viewer's decoder of ANSI and AVATAR screens on fuzzed bytes. The first byte of the input
// picks the codes (bit 7: AVATAR as well as ANSI) and a place to cut the rest in two (bits
// 0-6): fed in two pieces, the bytes must leave the same transcript, screen, cursor and colour
// as fed at once, since a command cut off at the end of a piece waits for the next one.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "viewer/screen_decoder.h"
#include "viewer/transcript.h"

namespace {

// Rows a transcript keeps here: few, so that the ring is full and wraps again and again, and
// each run takes little fresh memory (which the sanitizer's quarantine makes costly).
constexpr std::size_t kLimit = 40;

struct Decoded {
  tly::Transcript transcript;
  std::array<tly::CellRow, tly::kScreenRows> screen;
  std::uint8_t attribute = 0;
  int column = 0, row = 0;

  bool operator==(const Decoded& o) const {
    // Cells are two bytes without padding: compared as bytes, which is many times faster
    // than cell by cell under the coverage instrumentation.
    const auto same = [](const auto& a, const auto& b) {
      return a.size() == b.size() &&
             (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0);
    };
    return same(transcript.rows, o.transcript.rows) &&
           transcript.left_out == o.transcript.left_out && same(screen, o.screen) &&
           attribute == o.attribute && column == o.column && row == o.row;
  }
};

Decoded Decode(std::string_view first, std::string_view second, tly::Codes codes) {
  tly::TranscriptBuilder builder(codes, kLimit);
  builder.Feed(first);
  builder.Feed(second);
  Decoded out;
  out.transcript = builder.Finish();
  const tly::ScreenDecoder& decoder = builder.Decoder();
  for (int row = 1; row <= tly::kScreenRows; ++row) out.screen[row - 1] = decoder.Rows().Row(row);
  out.attribute = decoder.Attribute();
  out.column = decoder.Column();
  out.row = decoder.Row();
  if (out.column < 1 || out.column > 80 || out.row < 1 || out.row > 25) std::abort();
  // What the scripts read of a file keeps within its row limit, whatever the bytes scroll.
  const std::size_t kept = out.transcript.rows.size();
  if (kept > kLimit || (out.transcript.left_out > 0 && kept != kLimit)) std::abort();
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const tly::Codes codes = (data[0] & 0x80) != 0 ? tly::Codes::kAvatar : tly::Codes::kAnsi;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  // Seven bits reach every place of a short input and spread over a long one.
  const std::size_t cut = (static_cast<std::size_t>(data[0] & 0x7f) * bytes.size()) / 0x7f;
  const Decoded whole = Decode(bytes, {}, codes);
  const Decoded pieces = Decode(bytes.substr(0, cut), bytes.substr(cut), codes);
  if (!(whole == pieces)) std::abort();
  return 0;
}
