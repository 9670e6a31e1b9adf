/*
 * Edits the names in a column, with entry as the position that one lambda reads and the other
 * moves.
 */
#include "editor/name_list.h"

#include "editor/list_widget.h"
#include "editor/text_field.h"

namespace tly {

Ending NameList(FieldKit& kit, std::array<CountedString<35>, kUnwantedUserCount>& names) {
  int entry = 1;
  // F10 must be listed, since ESC alone ends a field unasked.
  return RunListWidget(
      kit, {key::kEnter, key::kF10, key::kUp, key::kDown},
      [&] { return TextField(kit, 14, 9 + entry, 35, "", names[entry - 1]); },
      [&](int key) {
        entry = key == key::kUp ? PreviousWrapping(entry, kUnwantedUserCount)
                                : NextWrapping(entry, kUnwantedUserCount);  // Enter, Down
      });
}

}  // namespace tly
