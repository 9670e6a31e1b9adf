#pragma once
// Ends of a program run that unwind to its entry point: the entry point presents what is on
// the screen, closes the terminal and returns the code.

#include <stdexcept>
#include <string>

namespace tly {

// The program ends here with this exit code (a help screen, an error box, a cancel).
struct ProgramExit {
  int code;
};

// A fatal run-time error: the console shows "Runtime error <number>" and the exit code is the
// number (a read failing in the middle of a walk, 203 for exhausted memory).
struct FatalRuntimeError {
  int number;
};

}  // namespace tly
