#pragma once
// The cancel rule: ESC in any field ends the run at once, with nothing written.

#include "editor/field_kit.h"

namespace tly {

// When the last field ended on ESC: the cancel screen, its four tones, and ProgramExit{0}.
// Otherwise nothing.
void CancelCheck(FieldKit& kit);

}  // namespace tly
