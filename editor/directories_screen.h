#pragma once
// The " Directories " screen: the system, message base and screen directories, each asked
// until it names a directory that exists.

#include "editor/editor_session.h"

namespace tly {

[[nodiscard]] ScreenEnd DirectoriesScreen(EditorSession& session);

}  // namespace tly
