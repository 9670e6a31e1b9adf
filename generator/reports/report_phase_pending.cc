// Placeholder body until the report writers land; this file goes away with them.
#include "generator/reports/report_phase.h"

namespace tly {

void RunReportPhase(const RunState&, FileSystem&, GeneratorConsole&) {}

}  // namespace tly
