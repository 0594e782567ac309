#pragma once
// What a table tells and asks its delegate, besides the scroll notices; every call has a default
// (the table's own row height and header and footer heights, no views, nothing on selection).
// The table holds its delegate strongly, as its scroll view's delegate.

#include <memory>
#include <optional>

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollViewDelegate.h"

namespace ui {

class TableView;
class View;

class TableViewDelegate : public ScrollViewDelegate {
 public:
  // The table's RowHeight unless overridden.
  virtual double GetHeightForRow(TableView& table, const IndexPath& path);
  // None: the table's SectionHeaderHeight (SectionFooterHeight) for a section that has a header
  // (footer) view or title, 0 for one that has none.
  virtual std::optional<double> GetHeightForHeader(TableView& /*table*/, int /*section*/) {
    return std::nullopt;
  }
  virtual std::optional<double> GetHeightForFooter(TableView& /*table*/, int /*section*/) {
    return std::nullopt;
  }
  // Asked when the table reloads and when the section's header (footer) comes into view.
  virtual std::shared_ptr<View> GetViewForHeader(TableView& /*table*/, int /*section*/) {
    return nullptr;
  }
  virtual std::shared_ptr<View> GetViewForFooter(TableView& /*table*/, int /*section*/) {
    return nullptr;
  }
  // The user selected the row by touch (never for a selection made in code).
  virtual void RowSelected(TableView& /*table*/, const IndexPath& /*path*/) {}
};

}  // namespace ui
