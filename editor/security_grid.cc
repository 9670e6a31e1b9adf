#include "editor/security_grid.h"

#include "editor/cancel_check.h"
#include "editor/number_field.h"
#include "editor/text_field.h"

namespace tly {
namespace {

constexpr int kColumns = 4;

void EditCell(FieldKit& kit, ConfigRecord& record, int row, int column) {
  const int i = row - 1;
  const int screen_row = 8 + row;
  switch (column) {
    case 1:
      WordField(kit, 18, screen_row, 5, "", record.SecLevel[i], 0, 64000);
      break;
    case 2:
      TextField(kit, 24, screen_row, 25, "", record.SecDescription[i]);
      break;
    case 3:
      ByteField(kit, 50, screen_row, 3, "", record.SecTime[i], 0, 255);
      break;
    default:
      WordField(kit, 55, screen_row, 4, "", record.SecDlKb[i], 0, 9999);
      break;
  }
}

}  // namespace

void SecurityGrid(FieldKit& kit, ConfigRecord& record) {
  kit.UseListSettings({key::kTab, key::kEnter, key::kF10, key::kUp, key::kDown});
  int row = 1;
  int column = 1;
  for (;;) {
    EditCell(kit, record, row, column);
    CancelCheck(kit);
    switch (kit.state.LastKey) {
      case key::kF10:
        kit.UseUsualSettings();
        return;
      case key::kUp:
        row = row == 1 ? kSecurityRowCount : row - 1;
        break;
      case key::kDown:
        row = row == kSecurityRowCount ? 1 : row + 1;
        break;
      default:  // Enter, Tab
        if (column < kColumns) {
          ++column;
        } else {
          column = 1;
          row = row == kSecurityRowCount ? 1 : row + 1;
        }
        break;
    }
  }
}

}  // namespace tly
