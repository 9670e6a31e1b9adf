#pragma once
// The " Various " screen: the configuration file's name (loading the file when it exists), the
// BBS name and the three encodings.

#include "editor/editor_session.h"

namespace tly {

void VariousScreen(EditorSession& session);

}  // namespace tly
