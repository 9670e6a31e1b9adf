#pragma once
// The end of an editor run that unwinds to its entry point (the cancel screen after ESC): the
// entry point presents what is on the screen, closes the terminal and returns the code.

namespace tly {

// The program ends here with this exit code.
struct ProgramExit {
  int code;
};

}  // namespace tly
