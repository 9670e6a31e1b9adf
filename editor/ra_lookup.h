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
#include "os/environment.h"
#include "os/file_system.h"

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
  RaLookupFailure failure;  // when set, nothing else is

  std::string RaDir;                 // the RA variable, ending with a separator
  std::vector<std::uint8_t> record;  // CONFIG.RA, 3186 bytes, path fields as normalised
  RaConfigFields fields;             // decoded from record
};

// The path in a failure line has one kind of separator: "/" for a Linux RA folder.
// CONFIG.RA's display switches and daily time window serve only a door's own screen and
// session handling, which these programs do not have: they are not read.
RaLookup ReadRaConfig(const Environment& environment, FileSystem& files);

}  // namespace tly
