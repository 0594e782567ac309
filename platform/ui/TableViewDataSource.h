#pragma once
// What a table asks of its data source; every answer has a default (one section, no rows, no
// titles, nothing editable). The table holds its data source strongly.

#include <memory>
#include <string>

#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewCell.h"

namespace ui {

class TableView;

class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;

  virtual int NumberOfSections(TableView& /*table*/) { return 1; }
  virtual int RowsInSection(TableView& /*table*/, int /*section*/) { return 0; }
  // A cell for a row that is coming into view; it may be one the table hands back from its reuse
  // queue (TableView::DequeueReusableCell). A data source that has rows must give cells.
  virtual std::shared_ptr<TableViewCell> GetCell(TableView& /*table*/, const IndexPath& /*path*/) {
    return nullptr;
  }
  // Shown in a plain header (or footer) when the delegate gives no view; empty: none.
  virtual std::u16string TitleForHeader(TableView& /*table*/, int /*section*/) { return {}; }
  virtual std::u16string TitleForFooter(TableView& /*table*/, int /*section*/) { return {}; }

  // A source that commits deletions answers true for the rows it can delete: only such rows get
  // the delete control in editing mode and can be swiped to delete.
  virtual bool CanEditRow(TableView& /*table*/, const IndexPath& /*path*/) { return false; }
  // The user confirmed the deletion (or insertion) of a row; the source changes its rows and
  // tells the table (TableView::DeleteRows).
  virtual void CommitEditingStyle(TableView& /*table*/, TableViewCellEditingStyle /*style*/,
                                  const IndexPath& /*path*/) {}
};

}  // namespace ui
