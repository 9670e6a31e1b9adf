#pragma once
// The " Various " screen: the configuration file's name (loading the file when it exists), the
// BBS name and the three encodings.

#include "editor/editor_session.h"

namespace tly {

// A configuration file that exists but cannot be read stops the screen with its fault, the file
// name field as it was left.
[[nodiscard]] ScreenEnd VariousScreen(EditorSession& session);

}  // namespace tly
