#pragma once
// The " Unwanted Users! " screen: up to ten names the statistics leave out.

#include "editor/editor_session.h"

namespace tly {

[[nodiscard]] ScreenEnd UnwantedUsersScreen(EditorSession& session);

}  // namespace tly
