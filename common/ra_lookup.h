#pragma once
// The RemoteAccess installation as the editor finds it: the RA environment variable names the
// system directory, CONFIG.RA is read whole (from the current folder first), and a few of its
// fields are prepared for use. A failure writes one console line and ends the program.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/ra_records.h"
#include "console/environment.h"
#include "console/files.h"
#include "console/terminal.h"

namespace tly {

// Exit codes of the lookup's failures.
inline constexpr int kExitRaMissing = 1;
inline constexpr int kExitRaConfigNotFound = 2;
inline constexpr int kExitRaConfigUnreadable = 100;

struct RaLookup {
  std::string RaDir;                 // the RA variable, ending with a separator
  std::vector<std::uint8_t> Record;  // CONFIG.RA, 3186 bytes, path fields as normalised
  RaConfigFields Fields;             // decoded from Record
};

// Writes its failure line through terminal.WriteLine and throws ProgramExit with the codes above.
// CONFIG.RA's display switches and daily time window serve only a door's own screen and
// session handling, which these programs do not have: they are not read.
RaLookup ReadRaConfig(const Environment& environment, FileSystem& files, Terminal& terminal);

// A directory text ending with a separator ("\" or "/"), appending "\" when it has none and
// cutting the result to `capacity`; an empty text becomes "\".
std::string WithClosingBackslash(std::string_view text, std::size_t capacity);

}  // namespace tly
