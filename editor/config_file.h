#pragma once
// The configuration file as the editor reads and writes it. Each returns its outcome: a
// failure is for the error box, which the run shows before it ends with the error number.

#include "common/file_fault.h"
#include "editor/editor_session.h"

namespace tly {

// Reads the file named in the session over its record: a short file replaces only the bytes it
// holds.
[[nodiscard]] FileFault LoadConfigFile(EditorSession& session);

// Replaces the file named in the session with the whole record.
[[nodiscard]] FileFault WriteConfigFile(EditorSession& session);

}  // namespace tly
