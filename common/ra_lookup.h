#pragma once
// The RemoteAccess installation as the editor finds it: the RA environment variable names the
// system directory, CONFIG.RA is read whole (from the current folder first), and a few of its
// fields are prepared for use. A failure is returned with its console line and exit code for
// the run to show.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/ra_records.h"
#include "console/clock.h"
#include "console/environment.h"
#include "console/files.h"

namespace tly {

// Exit codes of the lookup's failures.
inline constexpr int kExitRaMissing = 1;
inline constexpr int kExitRaConfigNotFound = 2;
inline constexpr int kExitRaConfigUnreadable = 100;

struct RaLookupFailure {
  int code = 0;      // 0 when the lookup succeeded, else one of the codes above
  std::string line;  // the console line, "■ ERROR: /srv/bbs/ra/CONFIG.RA not found"
  explicit operator bool() const { return code != 0; }
};

struct RaLookup {
  RaLookupFailure Failure;  // when set, nothing else is

  std::string RaDir;                 // the RA variable, ending with a separator
  std::vector<std::uint8_t> Record;  // CONFIG.RA, 3186 bytes, path fields as normalised
  RaConfigFields Fields;             // decoded from Record
  // Switches of the screen layer; this console has no use for them but keeps them known.
  bool DisplaySwitch = false;
  bool DirectWrites = false;
  bool SnowFree = false;
  // The time of the lookup lies outside the daily window of CONFIG.RA.
  bool OutsideTimeWindow = false;
};

// The path in a failure line has one kind of separator: "/" for a Linux RA folder.
RaLookup ReadRaConfig(const Environment& environment, FileSystem& files, Clock& clock);

// An "HH:MM" window text as a number HHMM: the first two characters give the hundreds, the last
// two the rest; a piece that is empty or not a number counts 0, and a text shorter than two
// characters serves whole as both pieces ("9:30" gives 30).
std::uint16_t WindowTime(std::string_view text);

// A directory text ending with a separator ("\" or "/"), appending "\" when it has none and
// cutting the result to `capacity`; an empty text becomes "\".
std::string WithClosingBackslash(std::string_view text, std::size_t capacity);

}  // namespace tly
