#pragma once
// A data source and delegate in one object: TableView::SetSource installs it as both.

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

namespace ui {

class TableViewSource : public TableViewDataSource, public TableViewDelegate {};

}  // namespace ui
