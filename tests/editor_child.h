#pragma once
// The editor's run as its program runs it, with the real file system, environment and
// terminal, on a fake clock (24-12-2026 21:30) whose title screens pass at once. For the body
// of a child on a pseudo-terminal.

namespace tly::testing {

int RunEditorOnFakeClock();

}  // namespace tly::testing
