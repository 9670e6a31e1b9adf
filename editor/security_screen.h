#pragma once
// The " Security Levels! " screen: the fifteen rows of the security table.

#include "editor/editor_session.h"

namespace tly {

[[nodiscard]] ScreenEnd SecurityScreen(EditorSession& session);

}  // namespace tly
