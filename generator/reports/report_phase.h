#pragma once
// The report phase: every selected screen in production order, in every selected encoding,
// each file replaced whole.

#include "console/files.h"
#include "generator/generator_console.h"
#include "generator/run_state.h"

namespace tly {

// Writes the phase's status lines, each report's label and the encoding marker, and the files
// ScreenDir + stem + ".ASC" / ".ANS" / ".AVT". A file that cannot be created shows the error
// box; a write failing after the create is a fatal run-time error.
void RunReportPhase(const RunState& run, FileSystem& files, GeneratorConsole& console);

}  // namespace tly
