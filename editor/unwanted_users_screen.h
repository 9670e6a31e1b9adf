#pragma once
// The " Unwanted Users! " screen: up to ten names the statistics leave out.

#include "editor/editor_session.h"

namespace tly {

void UnwantedUsersScreen(EditorSession& session);

}  // namespace tly
