#pragma once
// The report phase: every selected screen in production order, in every selected encoding,
// each file replaced whole.

#include <array>
#include <string_view>

#include "common/file_fault.h"
#include "common/statistic_screens.h"
#include "generator/generator_console.h"
#include "generator/run_state.h"
#include "os/file_system.h"

namespace tly {

struct ProductionStep {
  ScreenId screen;
  std::string_view label;  // 22 characters, shown at (10, 11) while the screen is written
};

// The order in which the screens are produced.
extern const std::array<ProductionStep, kScreenCount> kProductionOrder;

// For each selected screen: its label in red on black, then for ASC, ANS and AVT as their
// make bytes allow: the encoding marker and the file ScreenDir + stem + ".ASC" / ".ANS" /
// ".AVT". Every file is written to its temporary file at its report's close, and all are made
// durable and put in place together at the end, with the run's figures as JSON when the run
// names a file for them; a failure before that replaces no screen. A file that cannot be
// created is an error-box fault, reported as soon as its report closes; a write or a sync
// failing after the create is a fatal run-time error. `wait` is asked while another run writes
// in the screen folder.
[[nodiscard]] FileFault RunReportPhase(const RunState& run, FileSystem& files,
                                       GeneratorConsole& console, TurnWait wait = {});

}  // namespace tly
