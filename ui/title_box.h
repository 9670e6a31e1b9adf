#pragma once
// The four-row title box that the generator's banner screens and the editor's screens share.

#include "model/screen.h"

namespace tly {

// Clears the screen and draws the box from (1, 1) to (80, 4) in yellow with double horizontal
// and single vertical lines, and the red shade ramps at both ends of rows 2 and 3, growing
// towards the centre. The caller writes its title and credit line inside.
void DrawTitleBox(Screen& screen);

}  // namespace tly
