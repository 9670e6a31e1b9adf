#include "editor/list_widget.h"

#include <utility>

#include "editor/cancel_check.h"

namespace tly {

void RunListWidget(FieldKit& kit, std::vector<int> end_keys, const std::function<void()>& edit,
                   const std::function<void(int key)>& move) {
  kit.UseListSettings(std::move(end_keys));
  for (;;) {
    edit();
    CancelCheck(kit);
    if (kit.state.LastKey == key::kF10) {
      kit.UseUsualSettings();
      return;
    }
    move(kit.state.LastKey);
  }
}

}  // namespace tly
