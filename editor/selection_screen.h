#pragma once
// The " Statistic Screen Selection " screen: for each statistic screen whether it is made, and
// for a screen that is, its Top X count (where it has one) and its header.

#include "editor/editor_session.h"

namespace tly {

[[nodiscard]] ScreenEnd SelectionScreen(EditorSession& session);

}  // namespace tly
