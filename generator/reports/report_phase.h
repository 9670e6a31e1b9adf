#pragma once
// The report phase: every selected screen in production order, in every selected encoding,
// each file replaced whole.

#include <string>
#include <string_view>

#include "common/file_fault.h"
#include "common/statistic_screens.h"
#include "generator/generator_console.h"
#include "generator/run_state.h"
#include "os/file_system.h"

namespace tly {

// For each selected screen, in the order of kScreens: its label in red on black at (10, 11),
// then for ASC, ANS and AVT as their make bytes allow: the encoding marker and the file
// ScreenDir + stem + ".ASC" / ".ANS" / ".AVT". Every file is written to its temporary file as
// soon as its writer gives its bytes, and all are made durable and put in place together at
// the end, with the run's figures as JSON when the run names a file for them; a failure before
// that replaces no screen. A file that cannot be created is an error-box fault, reported at
// once; a write or a sync failing after the create is a fatal run-time error. `wait` is asked
// while another run writes in the screen folder.
[[nodiscard]] FileFault RunReportPhase(const RunState& run, FileSystem& files,
                                       GeneratorConsole& console, TurnWait wait = {});

// Writes one of the run's output files into the batch, to replace any earlier one of its name
// when the batch is committed. A file that cannot be created is an error-box fault (naming the
// folder when the folder refused it); a write failing after the create is a fatal run-time
// error.
[[nodiscard]] FileFault StageOutputFile(ReplaceBatch& batch, const std::string& path,
                                        std::string_view bytes);

}  // namespace tly
