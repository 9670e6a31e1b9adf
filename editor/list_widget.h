#pragma once
// What the two list widgets (the unwanted users' NameList and the SecurityGrid) share: their
// field settings while they run, the loop of one field at a time, ESC and F10 to leave, and the
// wrapping from the last place to the first and back.

#include <functional>
#include <vector>

#include "editor/field_end.h"
#include "editor/field_kit.h"

namespace tly {

// Sets the list settings with `end_keys`, then edits the current place with `edit` and hands
// the key of every end but ESC and F10 to `move`. Returns on ESC or F10 (kEsc or kF10), with
// the usual settings back.
[[nodiscard]] Ending RunListWidget(FieldKit& kit, std::vector<int> end_keys,
                                   const std::function<FieldEnd()>& edit,
                                   const std::function<void(int key)>& move);

// The place after and before `at` among places 1 to `count`: after the last comes the first.
constexpr int NextWrapping(int at, int count) { return at == count ? 1 : at + 1; }
constexpr int PreviousWrapping(int at, int count) { return at == 1 ? count : at - 1; }

}  // namespace tly
