/*
 * Turns a fault's kind into the text of an error line, a shorter text for a box and the run's exit
 * code. Three switches over the same kinds do this, none with a default case, so a new kind needs
 * a case in each. Neither text includes path or detail, which a caller has to add.
 */
#include "history/history_fault.h"

namespace tly {

std::string HistoryFault::Message() const {
  switch (kind) {
    case Kind::kNone:
      return {};
    case Kind::kCannotOpen:
      return "history cannot be opened or made";
    case Kind::kNotDatabase:
      return "history is not a history database";
    case Kind::kDamaged:
      return "history is damaged (tly --history FILE --check tells more)";
    case Kind::kNewer:
      return "history was written by a newer version of tly";
    case Kind::kReadOnly:
      return "history cannot be written (read-only)";
    case Kind::kFull:
      return "history cannot be written: the disk is full";
    case Kind::kBusy:
      return "history is in use by another run of tly; try again later";
    case Kind::kInputOutput:
      return "history cannot be read or written (input/output error)";
  }
  return {};
}

std::string HistoryFault::ShortMessage() const {
  switch (kind) {
    case Kind::kNone:
      return {};
    case Kind::kCannotOpen:
      return "Can't open the history!";
    case Kind::kNotDatabase:
      return "History is not a database!";
    case Kind::kDamaged:
      return "History is damaged!";
    case Kind::kNewer:
      return "History needs a newer tly!";
    case Kind::kReadOnly:
      return "History is write protected!";
    case Kind::kFull:
      return "Disk full writing history!";
    case Kind::kBusy:
      return "History in use by another run!";
    case Kind::kInputOutput:
      return "History read/write error!";
  }
  return {};
}

int HistoryFault::ExitCode() const {
  switch (kind) {
    case Kind::kNone:
      return 0;
    case Kind::kCannotOpen:
      return 3;
    // No other kind gives 33, so a script can tell a run worth repeating later from the rest.
    case Kind::kBusy:
      return 33;
    case Kind::kNotDatabase:
    case Kind::kDamaged:
    case Kind::kNewer:
    case Kind::kInputOutput:
      return 100;
    case Kind::kFull:
      return 101;
    case Kind::kReadOnly:
      return 150;
  }
  // Only a value outside the enum gets here; it ends as an error, since 0 would pass for success.
  return 100;
}

}  // namespace tly
