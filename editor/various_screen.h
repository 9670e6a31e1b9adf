#pragma once
// The " Various " screen: the configuration file's name (loading the file when it exists), the
// BBS name and the three encodings.

#include "common/file_fault.h"
#include "editor/editor_session.h"

namespace tly {

// Returns the fault of a configuration file that exists but cannot be read; the screen stops
// there, with the file name field as it was left.
[[nodiscard]] FileFault VariousScreen(EditorSession& session);

}  // namespace tly
