#pragma once
// The configuration file as the editor reads and writes it; a failure shows the error box,
// which ends the run with the error number.

#include "editor/editor_session.h"

namespace tly {

// Reads the file named in the session over its record: a short file replaces only the bytes it
// holds.
void LoadConfigFile(EditorSession& session);

// Replaces the file named in the session with the whole record.
void WriteConfigFile(EditorSession& session);

}  // namespace tly
