/*
 * Finds and reads CONFIG.RA in steps that each return at once on failure: the RA variable, the
 * file in the current folder or else under RA, then the whole record. The path fields are closed
 * with a separator inside the record itself before the fields are decoded.
 */
#include "editor/ra_lookup.h"

#include <algorithm>
#include <array>

#include "common/counted_string.h"
#include "model/dos_path.h"

namespace tly {
namespace {

// Normalised in this order.
constexpr std::array<std::size_t, 3> kPathOffsets = {751, 995, 812};
constexpr std::size_t kPathCapacity = 60;
constexpr std::size_t kRaDirCapacity = 255;

// Starts from a fresh result, so a failure carries no half-filled directory or record.
RaLookup Failed(int code, std::string line) {
  RaLookup lookup;
  lookup.failure = RaLookupFailure{code, std::move(line)};
  return lookup;
}

}  // namespace

RaLookup ReadRaConfig(const Environment& environment, FileSystem& files) {
  RaLookup lookup;
  const std::optional<std::string> ra = environment.Get("RA");
  // An empty variable counts as missing, which also keeps back() below valid.
  if (!ra || ra->empty()) {
    return Failed(kExitRaMissing, "\xFE ERROR: RA environment variable not found");
  }
  lookup.RaDir = ra->substr(0, kRaDirCapacity);
  // A Linux folder is joined with "/", so that its file is named with one kind of separator.
  if (!IsPathSeparator(lookup.RaDir.back()) && lookup.RaDir.size() < kRaDirCapacity) {
    lookup.RaDir += SeparatorFor(lookup.RaDir);
  }

  const std::string under_ra_dir = lookup.RaDir + "CONFIG.RA";
  OpenResult opened = files.OpenRead("CONFIG.RA", Share::kDenyWrite);
  if (opened.error != 0) opened = files.OpenRead(under_ra_dir, Share::kDenyWrite);
  if (opened.error != 0) {
    return Failed(kExitRaConfigNotFound,
                  "\xFE ERROR: " + PathForMessage(under_ra_dir) + " not found");
  }
  // Sized beforehand, because ReadAt fills the span it is given.
  lookup.record.assign(kRaConfigRecordSize, 0);
  const ReadResult read = opened.file->ReadAt(0, lookup.record);
  opened.file.reset();
  // A short file is refused here, so the path fields below, the furthest ending at 995 + 61 =
  // 1056, hold bytes that were read.
  if (read.error != 0 || read.bytes < kRaConfigRecordSize) {
    // The line names the file under RA even when the current folder's copy was read.
    return Failed(kExitRaConfigUnreadable,
                  "\xFE ERROR: Cannot read " + PathForMessage(under_ra_dir));
  }

  const std::span<std::uint8_t> record(lookup.record);

  for (std::size_t offset : kPathOffsets) {
    const auto field = record.subspan(offset, kPathCapacity + 1);
    const auto path = CountedString<kPathCapacity>::Decode(field);
    CountedString<kPathCapacity>(WithClosingBackslash(path.View(), kPathCapacity)).Encode(field);
  }
  // Decoded after the loop, so the fields carry the closed paths.
  lookup.fields = DecodeRaConfigFields(record);
  return lookup;
}

}  // namespace tly
