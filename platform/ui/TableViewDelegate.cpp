/*
 * Supplies the default row height: the table's own RowHeight.
 */
#include "platform/ui/TableViewDelegate.h"

#include "platform/ui/TableView.h"

namespace ui {

double TableViewDelegate::GetHeightForRow(TableView& table, const IndexPath& /*path*/) {
  return table.RowHeight();
}

}  // namespace ui
