#pragma once
// How a use of the history went wrong, carried up to the run, which shows it and ends with
// its exit code: the screens of the run are then not replaced.

#include <string>
#include <utility>

namespace tly {

struct HistoryFault {
  enum class Kind {
    kNone,
    kCannotOpen,   // no such folder, or no right to make the file there
    kNotDatabase,  // the file is not an SQLite database, or not a history
    kDamaged,      // the database is corrupt
    kNewer,        // written by a later version of the program
    kReadOnly,     // the file or its file system may not be written
    kFull,         // the disk is full
    kBusy,         // another run holds the history longer than a run waits
    kInputOutput,  // the system failed a read or a write
  };

  Kind kind = Kind::kNone;
  std::string path;
  std::string detail;  // SQLite's own words, for the curious

  explicit operator bool() const { return kind != Kind::kNone; }

  static HistoryFault Of(Kind kind, std::string path, std::string detail = {}) {
    return HistoryFault{kind, std::move(path), std::move(detail)};
  }

  // "history is damaged", for the line "tly: history is damaged (FILE)".
  std::string Message() const;
  // At most 32 characters, for the error box: "History is damaged!".
  std::string ShortMessage() const;
  // The exit code, a DOS error number as the program's other faults give: 3 no such folder,
  // 5 no right, 33 locked by another run, 100 read (not a database, damaged, newer), 101 disk
  // full, 150 write-protected.
  int ExitCode() const;
};

}  // namespace tly
