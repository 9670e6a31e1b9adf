#include "editor/name_list.h"

#include "editor/cancel_check.h"
#include "editor/text_field.h"

namespace tly {

void NameList(FieldKit& kit, std::array<CountedString<35>, kUnwantedUserCount>& names) {
  kit.UseListSettings({key::kEnter, key::kF10, key::kUp, key::kDown});
  int entry = 1;
  for (;;) {
    TextField(kit, 14, 9 + entry, 35, "", names[entry - 1]);
    CancelCheck(kit);
    switch (kit.state.LastKey) {
      case key::kF10:
        kit.UseUsualSettings();
        return;
      case key::kUp:
        entry = entry == 1 ? kUnwantedUserCount : entry - 1;
        break;
      default:  // Enter, Down
        entry = entry == kUnwantedUserCount ? 1 : entry + 1;
        break;
    }
  }
}

}  // namespace tly
