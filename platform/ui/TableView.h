#pragma once
// A plain-style table on a scroll view: sections of rows whose cells come from a data source,
// heights, header and footer views and the answer to a tapped row from a delegate. Only the rows
// in view have cells; a cell that leaves the view goes to a reuse queue by its identifier. Rows
// are inserted, deleted and moved one by one without asking again for the other rows, and the
// data source's counts are checked against every such change.
//
// Selection follows the touches the table's cells receive (highlight when the finger goes down,
// select when it lifts), not a recognizer of the table's own, so that an ancestor's tap
// recognizer that leaves touches to the views still sees its tap. A drag that the scroll pan
// takes cancels the touch and selects nothing. Selection in code never calls the delegate.
//
// Its last rows can be scrolled out from under the keyboard area (see ScrollView).
//
// The table keeps itself, its data source and its delegate alive across every call into them:
// a callback may install a new pair, dropping the old one only once the call has returned.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"

namespace ui {

class TableViewDataSource;
class TableViewDelegate;
class TableViewSource;

enum class TableViewCellSeparatorStyle { None = 0, SingleLine = 1 };
enum class TableViewRowAnimation {
  Fade = 0,
  Right = 1,
  Left = 2,
  Top = 3,
  Bottom = 4,
  None = 5,
  Middle = 6,
  Automatic = 100,
};
enum class TableViewScrollPosition { None = 0, Top = 1, Middle = 2, Bottom = 3 };

class TableView : public ScrollView {
 public:
  static constexpr double kDefaultRowHeight = 44;
  static constexpr double kDefaultSectionHeaderHeight = 22;
  static constexpr double kDefaultSectionFooterHeight = 22;
  static constexpr double kRowAnimationDuration = 0.3;
  static constexpr double kTitleMargin = 15;

  TableView();
  explicit TableView(const Rect& frame);
  ~TableView() override;

  // Held strongly; null is allowed. Setting one does not reload.
  const std::shared_ptr<TableViewDataSource>& DataSource() const { return dataSource_; }
  void SetDataSource(std::shared_ptr<TableViewDataSource> dataSource);
  // The table's delegate is its scroll view's delegate.
  std::shared_ptr<TableViewDelegate> Delegate() const;
  void SetDelegate(const std::shared_ptr<TableViewDelegate>& delegate);
  // Both at once; a later SetDelegate replaces only the delegate.
  void SetSource(const std::shared_ptr<TableViewSource>& source);

  // Asks the data source and the delegate everything again; clears the selection.
  void ReloadData();
  int NumberOfSections() const { return static_cast<int>(sections_.size()); }
  // As the table knows it from the last reload and the updates since.
  int RowsInSection(int section) const;

  // The cell of a row in view, else null.
  std::shared_ptr<TableViewCell> CellForRow(const IndexPath& path) const;
  std::vector<std::shared_ptr<TableViewCell>> VisibleCells() const;
  std::vector<IndexPath> IndexPathsForVisibleRows() const;
  std::optional<IndexPath> IndexPathForCell(const TableViewCell& cell) const;
  // In content coordinates; empty for a row the table does not have.
  Rect RectForRow(const IndexPath& path) const;
  // The header (footer) view of a section in view, else null.
  std::shared_ptr<View> HeaderView(int section) const;
  std::shared_ptr<View> FooterView(int section) const;

  // A cell that left the view with this identifier, prepared for reuse; null when there is none.
  std::shared_ptr<TableViewCell> DequeueReusableCell(std::u16string_view identifier);

  // Row updates: the data source must already answer the new counts (std::logic_error
  // otherwise, and the table is left as it was). Row animations None and Left (and Right and
  // Fade) are drawn as such; the others slide the rows like Automatic.
  void InsertRows(const std::vector<IndexPath>& paths, TableViewRowAnimation animation);
  void DeleteRows(const std::vector<IndexPath>& paths, TableViewRowAnimation animation);
  void MoveRow(const IndexPath& from, const IndexPath& to);

  std::optional<IndexPath> IndexPathForSelectedRow() const { return selected_; }
  void SelectRow(const IndexPath& path, bool animated, TableViewScrollPosition position);
  void DeselectRow(const IndexPath& path, bool animated);
  bool AllowsSelection() const { return allowsSelection_; }
  void SetAllowsSelection(bool allows) { allowsSelection_ = allows; }

  // In editing the rows the data source can edit show the delete control.
  bool Editing() const { return editing_; }
  void SetEditing(bool editing, bool animated);
  const std::u16string& DeleteConfirmationTitle() const { return deleteTitle_; }
  void SetDeleteConfirmationTitle(std::u16string title) { deleteTitle_ = std::move(title); }

  TableViewCellSeparatorStyle SeparatorStyle() const { return separatorStyle_; }
  void SetSeparatorStyle(TableViewCellSeparatorStyle style);
  double RowHeight() const { return rowHeight_; }
  void SetRowHeight(double height) { rowHeight_ = height; }
  double SectionHeaderHeight() const { return sectionHeaderHeight_; }
  void SetSectionHeaderHeight(double height) { sectionHeaderHeight_ = height; }
  double SectionFooterHeight() const { return sectionFooterHeight_; }
  void SetSectionFooterHeight(double height) { sectionFooterHeight_ = height; }
  // Behind the rows, filling the table's visible area; null for none.
  const std::shared_ptr<View>& BackgroundView() const { return backgroundView_; }
  void SetBackgroundView(std::shared_ptr<View> view);

  void LayoutSubviews() override;

  void TouchesBegan(const TouchList& touches, const TouchEvent& event) override;
  void TouchesMoved(const TouchList& touches, const TouchEvent& event) override;
  void TouchesEnded(const TouchList& touches, const TouchEvent& event) override;
  void TouchesCancelled(const TouchList& touches, const TouchEvent& event) override;

 protected:
  void ContentOffsetDidChange() override;
  void WillBeginDragging() override;
  void DidMoveToSuperview() override;
  void DidMoveToWindow() override;

 private:
  friend class TableViewCell;
  class SwipeToDelete;

  struct Section {
    double header = 0;
    double footer = 0;
    std::vector<double> rows;
    bool hasHeaderView = false;
    bool hasFooterView = false;
    std::u16string headerTitle;
    std::u16string footerTitle;
  };
  // Where a section's parts lie in content coordinates.
  struct Extent {
    double top = 0;
    double rowsTop = 0;
    double footerTop = 0;
    double bottom = 0;
  };

  std::shared_ptr<TableView> SharedTable();
  void InstallSwipe();
  double AskRowHeight(const IndexPath& path);
  void AskSectionDecorations(int section, Section& model, bool keepViews);
  Extent SectionExtent(std::size_t section) const;
  // Builds the cells, headers and footers in view and drops the others; animated, the rows that
  // stay slide to their new places.
  void Tile(TableViewRowAnimation animation = TableViewRowAnimation::None);
  std::shared_ptr<View> MakeTitleView(const std::u16string& title) const;
  void Enqueue(const std::shared_ptr<TableViewCell>& cell);
  void ConfigureCell(TableViewCell& cell, const IndexPath& path);
  // Counts after an update: the data source must answer the table's counts plus `delta`.
  void CheckCounts(const std::vector<int>& delta) const;
  // Moves the visible cells and the selection to their rows after an update; a row mapped to
  // none has left.
  void Remap(const std::function<std::optional<IndexPath>(const IndexPath&)>& map,
             std::vector<std::shared_ptr<TableViewCell>>& leaving);
  std::shared_ptr<TableViewCell> CellOfView(const View* view) const;
  bool CanEdit(const IndexPath& path);
  bool CanSwipe(const View* touched);
  void ShowDeleteConfirmation(const std::shared_ptr<TableViewCell>& cell, bool animated);
  void HideDeleteConfirmation(bool animated);
  void DeleteControlTapped(TableViewCell& cell);
  void DeleteConfirmed(TableViewCell& cell);
  void SelectByTouch(const IndexPath& path);

  std::shared_ptr<TableViewDataSource> dataSource_;
  std::vector<Section> sections_;
  std::map<IndexPath, std::shared_ptr<TableViewCell>> visibleCells_;
  std::map<int, std::shared_ptr<View>> headers_;
  std::map<int, std::shared_ptr<View>> footers_;
  std::map<std::u16string, std::vector<std::shared_ptr<TableViewCell>>, std::less<>> reuseQueue_;
  std::shared_ptr<View> backgroundView_;
  std::shared_ptr<SwipeToDelete> swipe_;
  std::shared_ptr<TableViewCell> touchedCell_;
  std::weak_ptr<TableViewCell> confirmationCell_;
  std::optional<IndexPath> selected_;
  std::u16string deleteTitle_ = u"Delete";
  TableViewCellSeparatorStyle separatorStyle_ = TableViewCellSeparatorStyle::SingleLine;
  double rowHeight_ = kDefaultRowHeight;
  double sectionHeaderHeight_ = kDefaultSectionHeaderHeight;
  double sectionFooterHeight_ = kDefaultSectionFooterHeight;
  bool allowsSelection_ = true;
  bool editing_ = false;
  bool tiling_ = false;
  bool retile_ = false;
  bool touchSwallowed_ = false;
};

}  // namespace ui
