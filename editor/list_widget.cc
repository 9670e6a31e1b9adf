/*
 * The current place lives in the two callables, which share it; the loop here just carries the
 * ending key from one to the other.
 */
#include "editor/list_widget.h"

#include <utility>

namespace tly {

Ending RunListWidget(FieldKit& kit, std::vector<int> end_keys,
                     const std::function<FieldEnd()>& edit,
                     const std::function<void(int key)>& move) {
  kit.UseListSettings(std::move(end_keys));
  for (;;) {
    const FieldEnd end = edit();
    if (end.ending != Ending::kKept) {
      kit.UseUsualSettings();
      return end.ending;
    }
    move(end.key);
  }
}

}  // namespace tly
