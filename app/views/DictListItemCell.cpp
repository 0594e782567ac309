/*
 * Builds a list row either blank (default style, empty reuse identifier) or with another cell's
 * style and reuse identifier.
 */
#include "app/views/DictListItemCell.h"

#include "platform/ui/Label.h"

namespace uydict {

DictListItemCell::DictListItemCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, u"") {}

DictListItemCell::DictListItemCell(const ui::TableViewCell& cell)
    : ui::TableViewCell(cell.Style(), cell.ReuseIdentifier()) {}

}  // namespace uydict
