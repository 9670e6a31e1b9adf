#pragma once
// How a read or a write of one of the programs' files went wrong, carried from the code that
// reads or writes up to the run of the program, which alone decides what the user sees: the
// error box (or its line on standard error) or "Runtime error N", and the exit code.

#include <string>
#include <utility>

namespace tly {

struct FileFault {
  enum class Kind {
    kNone,          // nothing went wrong
    kErrorBox,      // the file could not be opened, created or written: the error box
    kRuntimeError,  // a read failed in the middle of a file: a fatal run-time error
  };

  Kind kind = Kind::kNone;
  int error = 0;  // the DOS error number (2 file not found, 5 access denied, 100 read error, ...)
  std::string path;    // the file or folder that failed, as the program named it to the file layer
  std::string detail;  // more for the sysop to know, shown after the message; often empty

  explicit operator bool() const { return kind != Kind::kNone; }

  static FileFault ErrorBox(int error, std::string path) {
    return FileFault{Kind::kErrorBox, error, std::move(path), {}};
  }
  static FileFault RuntimeError(int error, std::string path) {
    return FileFault{Kind::kRuntimeError, error, std::move(path), {}};
  }
};

}  // namespace tly
