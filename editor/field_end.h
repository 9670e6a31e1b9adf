#pragma once
// How a field, a list of fields or a screen of the editor ended, passed up to the run: the run
// alone turns ESC into the cancel screen and its exit code.

#include "model/keys.h"

namespace tly {

enum class Ending {
  kKept,  // Enter or another key that ends the field: what was entered is kept
  kEsc,   // the value stays as it was and the run ends, writing nothing
  kF10,   // what was entered is kept and the list is done
};

struct FieldEnd {
  Ending ending = Ending::kKept;
  int key = key::kEnter;  // the key that ended the field: what a list moves by

  // The end a key gives a field that it ends.
  static constexpr FieldEnd ByKey(int k) {
    return {k == key::kEsc ? Ending::kEsc : k == key::kF10 ? Ending::kF10 : Ending::kKept, k};
  }
  constexpr bool Escaped() const { return ending == Ending::kEsc; }
  friend constexpr bool operator==(const FieldEnd&, const FieldEnd&) = default;
};

}  // namespace tly
