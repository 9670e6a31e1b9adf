// The key decoder on fuzzed terminal input. A byte 0xFF in the input stands for the escape
// delay passing with no byte (0xFF never starts or continues a sequence a terminal sends);
// every other byte is fed as it is. Each key must be a code the programs know: a character
// (0 to 255, the ordinary keys), or 128 + a scan code.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "model/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tly::KeyDecoder decoder;
  std::size_t keys = 0;
  const auto drain = [&] {
    while (const auto key = decoder.NextKey()) {
      if (*key < 0 || *key > 383) std::abort();
      ++keys;
    }
  };
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0xFF) {
      if (decoder.Waiting()) decoder.Timeout();
    } else {
      decoder.Feed(data[i]);
    }
    drain();
  }
  decoder.Timeout();
  drain();
  if (decoder.Waiting()) std::abort();  // the delay ends every sequence
  // No byte makes more than one key, except an ESC that a timeout or the next byte turns
  // into the ESC key besides.
  if (keys > size + 1) std::abort();
  return 0;
}
