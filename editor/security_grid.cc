/*
 * Edits the security table one cell at a time on top of the general list widget. SecurityGrid
 * keeps the current row and column, and the two lambdas share them by reference: the first opens
 * the field they name, the second moves them according to the key that ended it. EditCell picks
 * the kind of field and its range by column and writes straight into the record.
 */
#include "editor/security_grid.h"

#include "editor/list_widget.h"
#include "editor/number_field.h"
#include "editor/text_field.h"

namespace tly {
namespace {

constexpr int kColumns = static_cast<int>(kSecurityColumns.size());

FieldEnd EditCell(FieldKit& kit, ConfigRecord& record, int row, int column) {
  // Grid rows count from 1 and the record's arrays from 0, so row 15 edits index 14.
  const int i = row - 1;
  const int screen_row = SecurityScreenRow(row);
  const SecurityColumn& at = kSecurityColumns[column - 1];
  switch (column) {
    case 1:
      return WordField(kit, at.screen_column, screen_row, at.width, "", record.SecLevel[i], 0,
                       64000);
    case 2:
      return TextField(kit, at.screen_column, screen_row, at.width, "", record.SecDescription[i]);
    case 3:
      return ByteField(kit, at.screen_column, screen_row, at.width, "", record.SecTime[i], 0, 255);
    // Column 4, the only other value, as the column stays within 1 to kColumns.
    default:
      return WordField(kit, at.screen_column, screen_row, at.width, "", record.SecDlKb[i], 0, 9999);
  }
}

}  // namespace

Ending SecurityGrid(FieldKit& kit, ConfigRecord& record) {
  int row = 1;
  int column = 1;
  return RunListWidget(
      kit, {key::kTab, key::kEnter, key::kF10, key::kUp, key::kDown},
      [&] { return EditCell(kit, record, row, column); },
      [&](int key) {
        switch (key) {
          case key::kUp:
            row = PreviousWrapping(row, kSecurityRowCount);
            break;
          case key::kDown:
            row = NextWrapping(row, kSecurityRowCount);
            break;
          default:  // Enter, Tab: along the row, then to the start of the next one
            if (column < kColumns) {
              ++column;
            } else {
              column = 1;
              row = NextWrapping(row, kSecurityRowCount);
            }
            break;
        }
      });
}

}  // namespace tly
