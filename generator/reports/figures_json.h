#pragma once
// Every table of a run as one JSON document, for the board's own web site, a chat bot or any
// other program that wants the figures without reading screens: the ranked lists, the areas,
// the last callers, the file and system reports' figures and the security levels, with the
// board's name and the run's time. The texts are UTF-8, converted from code page 437 with
// control bytes as blanks, as the screens show them. docs/figures.schema.json describes the
// document; kFiguresVersion changes whenever a field changes meaning or goes away.

#include <string>

#include "generator/run_state.h"

namespace tly {

inline constexpr int kFiguresVersion = 1;

// The run's time as ISO 8601 local time with its offset from UTC: 2026-12-25T23:05:09+01:00.
std::string IsoLocalTime(const RunMoment& moment);

// The document, ending with a line end. The lists hold what their screens print, in their
// order: the filled entries up to each screen's Top X count.
std::string FiguresJson(const RunState& run);

}  // namespace tly
