/*
 * Lays out a plain-style scrolling table. ReloadData asks the data source and delegate for each
 * section's row heights, its header and footer heights, and its views or titles, and stores them
 * in sections_. Tile then turns that model and the current bounds into cells and into floating
 * headers and footers, creating only what intersects the visible area. Cells that leave the view
 * go through Enqueue into reuseQueue_ by identifier, and DequeueReusableCell hands them back.
 * InsertRows, DeleteRows and MoveRow edit the height model in place and check the data source's
 * new counts with CheckCounts. They then shift the visible cells and the selection through Remap
 * and retile. Touch handlers drive highlight and selection, while a nested pan recognizer and the
 * confirmationCell_ weak pointer run swipe to delete.
 */
#include "platform/ui/TableView.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/TableViewSource.h"
#include "platform/ui/Touch.h"
#include "platform/ui/ViewAnimation.h"

namespace ui {

namespace {
// Colors of the title views that MakeTitleView builds for sections with a data source title but no
// delegate view.
constexpr Color kTitleBackground = Color::White(0.97);
constexpr Color kTitleColor = Color::White(0.43);

// True when a span of this height starting at top overlaps the visible rect. Zero-height spans
// never count, nor spans that only touch an edge: with visible y from 100 to 500, a row at 500 of
// height 44 is out and one at 460 is in.
bool Intersects(double top, double height, const Rect& visible) {
  return height > 0 && top < visible.MaxY() && top + height > visible.MinY();
}

// Resets a flag when a scope ends, however it ends.
class FlagScope {
 public:
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
};
}  // namespace

// Swipe to delete: a leftward movement that starts on a row the data source can delete. It is
// the table's own and so deeper than any ancestor's pan (the side drawer's): on such a row the
// swipe wins; on any other row, or any other movement, it fails and leaves the touch to them.
class TableView::SwipeToDelete : public PanGestureRecognizer {
 public:
  // The handler runs on every state change but acts only at Began, opening the delete confirmation
  // on the cell under the touch. Both the handler and table_ hold the table weakly, since the
  // table keeps this recognizer in swipe_ and a strong reference back would form a cycle.
  explicit SwipeToDelete(const std::shared_ptr<TableView>& table)
      : PanGestureRecognizer([weak = std::weak_ptr<TableView>(table)](GestureRecognizer& g) {
          const auto owner = weak.lock();
          if (!owner || g.State() != GestureRecognizerState::Began) return;
          const auto touch = static_cast<SwipeToDelete&>(g).CurrentTouch();
          const auto view = touch ? touch->View() : nullptr;
          // CellOfView yields null for a touch on a header, a footer or the table itself, so those
          // open nothing.
          if (const auto cell = owner->CellOfView(view.get())) {
            owner->ShowDeleteConfirmation(cell, true);
          }
        }),
        table_(table) {}

 protected:
  // A translation of (-12, 5) can begin, while (-5, 12), (12, 0) and (0, -8) cannot. Even a
  // leftward, mostly horizontal movement also needs a touched cell that CanSwipe accepts.
  bool BeginsForMovement(const Point& translation) const override {
    if (!(translation.x < 0) || std::abs(translation.x) <= std::abs(translation.y)) return false;
    const auto table = table_.lock();
    const auto touch = CurrentTouch();
    const auto view = touch ? touch->View() : nullptr;
    return table && table->CanSwipe(view.get());
  }

 private:
  friend class TableView;
  std::weak_ptr<TableView> table_;
};

TableView::TableView() : TableView(kRectZero) {}

// Vertical bounce works even when the rows fit, and keyboard adjustment lets the last rows scroll
// clear of it.
TableView::TableView(const Rect& frame) : ScrollView(frame) {
  SetBackgroundColor(Color::WhiteColor());
  SetAlwaysBounceVertical(true);
  SetAdjustsForKeyboardArea(true);
}

TableView::~TableView() = default;

std::shared_ptr<TableView> TableView::SharedTable() {
  return std::static_pointer_cast<TableView>(Shared());
}

// The recognizer needs a shared pointer to the table, which cannot exist while the constructor
// runs. So it is installed lazily from the superview, window and layout hooks, once, and only
// after weak_from_this shows that a shared owner exists.
void TableView::InstallSwipe() {
  if (swipe_ || weak_from_this().expired()) return;
  swipe_ = std::make_shared<SwipeToDelete>(SharedTable());
  AddGestureRecognizer(swipe_);
}

void TableView::DidMoveToSuperview() {
  ScrollView::DidMoveToSuperview();
  InstallSwipe();
}

void TableView::DidMoveToWindow() {
  ScrollView::DidMoveToWindow();
  InstallSwipe();
}

void TableView::SetDataSource(std::shared_ptr<TableViewDataSource> dataSource) {
  dataSource_ = std::move(dataSource);
}

// A scroll delegate that is not a TableViewDelegate casts to null, and the table then falls back
// on rowHeight_ and its default section heights.
std::shared_ptr<TableViewDelegate> TableView::Delegate() const {
  return std::dynamic_pointer_cast<TableViewDelegate>(ScrollView::Delegate());
}

void TableView::SetDelegate(const std::shared_ptr<TableViewDelegate>& delegate) {
  ScrollView::SetDelegate(delegate);
}

// The one object takes both roles.
void TableView::SetSource(const std::shared_ptr<TableViewSource>& source) {
  SetDataSource(source);
  SetDelegate(source);
}

// Out-of-range sections answer 0, so the update methods' bounds checks reject any row of a section
// the table does not have.
int TableView::RowsInSection(int section) const {
  if (section < 0 || section >= NumberOfSections()) return 0;
  return static_cast<int>(sections_[static_cast<std::size_t>(section)].rows.size());
}

// Without a delegate each row gets rowHeight_ as it is at the time of asking; a later SetRowHeight
// leaves rows already measured unchanged.
double TableView::AskRowHeight(const IndexPath& path) {
  const auto delegate = Delegate();
  return delegate ? delegate->GetHeightForRow(*this, path) : rowHeight_;
}

// A title is asked for only when the delegate gives no view for that end of the section. A height
// is the delegate's value when it returns one; otherwise it is the default if there is a view or a
// non-empty title, else 0, and negatives become 0. With no delegate and an empty header title, for
// example, the header is 0 and Tile never shows it.
void TableView::AskSectionDecorations(int section, Section& model, bool keepViews) {
  const auto delegate = Delegate();
  const auto source = dataSource_;
  std::shared_ptr<View> header = delegate ? delegate->GetViewForHeader(*this, section) : nullptr;
  std::shared_ptr<View> footer = delegate ? delegate->GetViewForFooter(*this, section) : nullptr;
  model.hasHeaderView = header != nullptr;
  model.hasFooterView = footer != nullptr;
  model.headerTitle = !header && source ? source->TitleForHeader(*this, section) : std::u16string();
  model.footerTitle = !footer && source ? source->TitleForFooter(*this, section) : std::u16string();
  const bool hasHeader = model.hasHeaderView || !model.headerTitle.empty();
  const bool hasFooter = model.hasFooterView || !model.footerTitle.empty();
  const auto headerHeight = delegate ? delegate->GetHeightForHeader(*this, section) : std::nullopt;
  const auto footerHeight = delegate ? delegate->GetHeightForFooter(*this, section) : std::nullopt;
  model.header = std::max(0.0, headerHeight.value_or(hasHeader ? sectionHeaderHeight_ : 0));
  model.footer = std::max(0.0, footerHeight.value_or(hasFooter ? sectionFooterHeight_ : 0));
  // The views just made serve the first layout; those out of view are dropped there.
  if (keepViews && header) headers_[section] = std::move(header);
  if (keepViews && footer) footers_[section] = std::move(footer);
}

// First it clears the delete confirmation, the selection and the touched cell, enqueues every
// visible cell and detaches all header and footer views. The new model is built in a local vector,
// so while the data source and delegate are being asked the table reports zero sections. It is
// installed only after every answer, and then Tile creates the cells in view.
void TableView::ReloadData() {
  const auto self = SharedTable();
  const auto source = dataSource_;
  const auto delegate = Delegate();
  HideDeleteConfirmation(false);
  selected_.reset();
  touchedCell_.reset();
  for (const auto& [path, cell] : visibleCells_) Enqueue(cell);
  visibleCells_.clear();
  for (auto* views : {&headers_, &footers_}) {
    for (const auto& [section, view] : *views) view->RemoveFromSuperview();
    views->clear();
  }
  sections_.clear();
  // The delegate's header views may size themselves by the content width.
  SetContentSize(Size{Frame().Width(), ContentSize().height});
  // Negative section or row counts from the data source are treated as 0.
  const int count = source ? std::max(0, source->NumberOfSections(*this)) : 0;
  std::vector<Section> sections(static_cast<std::size_t>(count));
  for (int s = 0; s < count; ++s) {
    Section& model = sections[static_cast<std::size_t>(s)];
    const int rows = std::max(0, source->RowsInSection(*this, s));
    model.rows.reserve(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r) model.rows.push_back(AskRowHeight(IndexPath::FromRowSection(r, s)));
    AskSectionDecorations(s, model, true);
  }
  sections_ = std::move(sections);
  Tile();
}

// Walks the sections from the first up to the one asked for, so each call takes time linear in the
// section index. The extent returned is the last section walked: for an index past the end that is
// the last section, and with no sections it is all zeros. With 22-high headers, no footers and
// section 0 rows of 44 and 44, section 1 begins at 110 and its rows at 132.
TableView::Extent TableView::SectionExtent(std::size_t section) const {
  Extent extent;
  double y = 0;
  for (std::size_t s = 0; s <= section && s < sections_.size(); ++s) {
    const Section& model = sections_[s];
    extent.top = y;
    extent.rowsTop = y + model.header;
    y = extent.rowsTop;
    for (const double height : model.rows) y += height;
    extent.footerTop = y;
    y += model.footer;
    extent.bottom = y;
  }
  return extent;
}

// Continuing that example, row 2 of section 1 with heights 44, 50 and 44 starts at 132 + 44 + 50 =
// 226 and is 44 high; the rect spans the table's width.
Rect TableView::RectForRow(const IndexPath& path) const {
  if (path.Section() < 0 || path.Row() < 0 || path.Row() >= RowsInSection(path.Section())) {
    return kRectZero;
  }
  const auto& rows = sections_[static_cast<std::size_t>(path.Section())].rows;
  double y = SectionExtent(static_cast<std::size_t>(path.Section())).rowsTop;
  for (int r = 0; r < path.Row(); ++r) y += rows[static_cast<std::size_t>(r)];
  return Rect(0, y, Frame().Width(), rows[static_cast<std::size_t>(path.Row())]);
}

// The label resizes with the view, so it follows whatever frame Tile later gives the title view.
std::shared_ptr<View> TableView::MakeTitleView(const std::u16string& title) const {
  auto view = View::Create<View>();
  view->SetBackgroundColor(kTitleBackground);
  auto label = View::Create<Label>();
  label->SetText(title);
  label->SetFont(Font::System(15));
  label->SetTextColor(kTitleColor);
  label->SetBackgroundColor(Color::Clear());
  label->SetAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
  view->AddSubview(label);
  return view;
}

// Brings a new or reused cell to the table's current separator, editing and selection state
// without animation.
void TableView::ConfigureCell(TableViewCell& cell, const IndexPath& path) {
  cell.SetSeparatorShown(separatorStyle_ != TableViewCellSeparatorStyle::None);
  cell.SetEditing(editing_ && CanEdit(path), false);
  cell.SetSelected(selected_ == path, false);
}

// A call that arrives while a pass is running only sets retile_. The outer call then repeats the
// whole pass until one finishes without such a request, and FlagScope clears tiling_ after each
// pass, even when a missing cell throws.
void TableView::Tile(TableViewRowAnimation animation) {
  if (tiling_) {
    retile_ = true;
    return;
  }
  const auto self = SharedTable();
  const auto source = dataSource_;
  const auto delegate = Delegate();
  do {
    retile_ = false;
    FlagScope scope(tiling_);
    const Rect visible = Bounds();
    const double width = Frame().Width();
    // A copy: the data source and delegate are called on the way and may change the rows.
    const std::vector<Section> sections = sections_;
    // Holds the cells that were in view before this pass. Those whose rows are still in view move
    // back into visibleCells_, and whatever remains at the end is enqueued.
    auto old = std::move(visibleCells_);
    visibleCells_.clear();
    std::vector<std::pair<std::shared_ptr<View>, Rect>> moves;
    std::vector<std::pair<std::shared_ptr<TableViewCell>, IndexPath>> added;
    double y = 0;
    for (std::size_t s = 0; s < sections.size(); ++s) {
      const Section& model = sections[s];
      const int section = static_cast<int>(s);
      const double top = y;
      y += model.header;
      for (std::size_t r = 0; r < model.rows.size(); ++r) {
        const double height = model.rows[r];
        const IndexPath path = IndexPath::FromRowSection(static_cast<int>(r), section);
        // A row that stays keeps its cell and records a new frame only if the frame changed. A row
        // newly in view gets a cell from the data source, which must not return null.
        if (Intersects(y, height, visible)) {
          const Rect frame(0, y, width, height);
          if (const auto it = old.find(path); it != old.end()) {
            visibleCells_[path] = it->second;
            if (it->second->Frame() != frame) moves.emplace_back(it->second, frame);
            old.erase(it);
          } else if (source) {
            auto cell = source->GetCell(*this, path);
            if (!cell) {
              throw std::logic_error("the table's data source gave no cell for row " +
                                     std::to_string(r) + " of section " + std::to_string(s));
            }
            cell->SetFrame(frame);
            visibleCells_[path] = cell;
            added.emplace_back(cell, path);
          }
        }
        y += height;
      }
      // Header placement worked through: a section at 100 with a 22 header, rows totalling 132 and
      // a 22 footer has footerTop 254 and ends at 276. Scrolled to 200, the header sits at 200,
      // pinned; at 260 it sits at 254, pushed up by the section's end; at 50 it stays at its own
      // place, 100.
      const double footerTop = y;
      y += model.footer;
      // Plain headers float at the top of the view while their section is in it.
      const double headerY = std::max(top, std::min(visible.MinY(), footerTop + model.footer - model.header));
      const bool headerInView = (model.hasHeaderView || !model.headerTitle.empty()) &&
                                Intersects(headerY, model.header, visible);
      const bool footerInView = (model.hasFooterView || !model.footerTitle.empty()) &&
                                Intersects(footerTop, model.footer, visible);
      // Adds, keeps or removes one header or footer. Out of view, it is detached and forgotten, so
      // a delegate view is asked for again when it returns. In view, it is reused, else asked of
      // the delegate, else built from the title; with neither, nothing is shown.
      const auto place = [&](std::map<int, std::shared_ptr<View>>& views, bool inView, bool hasView,
                             const std::u16string& title, bool header, const Rect& frame) {
        const auto it = views.find(section);
        if (!inView) {
          if (it != views.end()) {
            it->second->RemoveFromSuperview();
            views.erase(it);
          }
          return;
        }
        std::shared_ptr<View> view = it != views.end() ? it->second : nullptr;
        if (!view) {
          if (hasView && delegate) {
            view = header ? delegate->GetViewForHeader(*this, section)
                          : delegate->GetViewForFooter(*this, section);
          }
          if (!view && !title.empty()) view = MakeTitleView(title);
          if (!view) return;
          views[section] = view;
        }
        if (view->Superview().get() != this) {
          // Section views go under the vertical scroll indicator so they never hide it.
          InsertSubviewBelow(view, VerticalScrollIndicator().get());
        }
        if (view->Frame() != frame) view->SetFrame(frame);
      };
      place(headers_, headerInView, model.hasHeaderView, model.headerTitle, true,
            Rect(0, headerY, width, model.header));
      place(footers_, footerInView, model.hasFooterView, model.footerTitle, false,
            Rect(0, footerTop, width, model.footer));
    }
    SetContentSize(Size{width, y});
    for (const auto& [path, cell] : old) Enqueue(cell);
    // New cells go at the bottom of the subview stack, just above the background view when that is
    // one of the table's subviews, so headers, footers and the indicator stay on top of rows.
    const std::size_t below = backgroundView_ && backgroundView_->Superview().get() == this ? 1 : 0;
    for (const auto& [cell, path] : added) {
      if (cell->Superview().get() != this) InsertSubviewAt(cell, below);
      ConfigureCell(*cell, path);
      cell->LayoutIfNeeded();
    }
    // The background is kept at the visible bounds, so it stays fixed behind the rows while the
    // content scrolls.
    if (backgroundView_) backgroundView_->SetFrame(visible);
    // With an animation, only cells whose frames changed slide; newly added cells appear in place.
    if (animation != TableViewRowAnimation::None && !moves.empty()) {
      ViewAnimation::Animate(kRowAnimationDuration, [&moves] {
        for (const auto& [view, frame] : moves) view->SetFrame(frame);
      });
    } else {
      for (const auto& [view, frame] : moves) view->SetFrame(frame);
    }
    for (const auto& [path, cell] : visibleCells_) cell->LayoutIfNeeded();
  } while (retile_);
}

// Clears touchedCell_ if it is this cell, so a touch that began on a row now recycled selects
// nothing when it lifts. Alpha goes back to 1 because a fading deletion leaves it at 0. A cell
// with an empty identifier is detached but not queued.
void TableView::Enqueue(const std::shared_ptr<TableViewCell>& cell) {
  if (!cell) return;
  if (touchedCell_ == cell) touchedCell_.reset();
  cell->RemoveFromSuperview();
  cell->SetAlpha(1);
  if (cell->ReuseIdentifier().empty()) return;
  reuseQueue_[cell->ReuseIdentifier()].push_back(cell);
}

// Returns the most recently enqueued cell for the identifier, after calling PrepareForReuse on it.
// The std::less<> comparator lets the lookup use the string_view directly.
std::shared_ptr<TableViewCell> TableView::DequeueReusableCell(std::u16string_view identifier) {
  const auto it = reuseQueue_.find(identifier);
  if (it == reuseQueue_.end() || it->second.empty()) return nullptr;
  auto cell = std::move(it->second.back());
  it->second.pop_back();
  cell->PrepareForReuse();
  return cell;
}

std::shared_ptr<TableViewCell> TableView::CellForRow(const IndexPath& path) const {
  const auto it = visibleCells_.find(path);
  return it != visibleCells_.end() ? it->second : nullptr;
}

std::vector<std::shared_ptr<TableViewCell>> TableView::VisibleCells() const {
  std::vector<std::shared_ptr<TableViewCell>> cells;
  for (const auto& [path, cell] : visibleCells_) cells.push_back(cell);
  return cells;
}

std::vector<IndexPath> TableView::IndexPathsForVisibleRows() const {
  std::vector<IndexPath> paths;
  for (const auto& [path, cell] : visibleCells_) paths.push_back(path);
  return paths;
}

// Searches linearly by identity, so a cell out of view or waiting in the reuse queue has no path.
std::optional<IndexPath> TableView::IndexPathForCell(const TableViewCell& cell) const {
  for (const auto& [path, visible] : visibleCells_) {
    if (visible.get() == &cell) return path;
  }
  return std::nullopt;
}

std::shared_ptr<View> TableView::HeaderView(int section) const {
  const auto it = headers_.find(section);
  return it != headers_.end() ? it->second : nullptr;
}

std::shared_ptr<View> TableView::FooterView(int section) const {
  const auto it = footers_.find(section);
  return it != footers_.end() ? it->second : nullptr;
}

// For a table with 3 rows in section 0, a delta of -1 requires the data source to answer 2. A
// changed number of sections throws before any row count is read, and delta must have one entry
// per section.
void TableView::CheckCounts(const std::vector<int>& delta) const {
  const auto source = dataSource_;
  const int sections = source ? source->NumberOfSections(const_cast<TableView&>(*this)) : 0;
  if (sections != NumberOfSections()) {
    throw std::logic_error("the table's data source has " + std::to_string(sections) +
                           " sections where the table has " + std::to_string(NumberOfSections()));
  }
  for (int s = 0; s < sections; ++s) {
    const int expected = RowsInSection(s) + delta[static_cast<std::size_t>(s)];
    const int actual = source->RowsInSection(const_cast<TableView&>(*this), s);
    if (actual != expected) {
      throw std::logic_error("after the update section " + std::to_string(s) + " should have " +
                             std::to_string(expected) + " rows, but the data source has " +
                             std::to_string(actual));
    }
  }
}

// Builds a fresh map so that a shifted cell never overwrites one not yet moved. A selected row
// that maps to nothing loses the selection.
void TableView::Remap(const std::function<std::optional<IndexPath>(const IndexPath&)>& map,
                      std::vector<std::shared_ptr<TableViewCell>>& leaving) {
  std::map<IndexPath, std::shared_ptr<TableViewCell>> cells;
  for (auto& [path, cell] : visibleCells_) {
    if (const auto moved = map(path)) {
      cells[*moved] = std::move(cell);
    } else {
      leaving.push_back(std::move(cell));
    }
  }
  visibleCells_ = std::move(cells);
  if (selected_) selected_ = map(*selected_);
  // Headers and footers are asked for again when their section comes back into view.
}

namespace {
// Sorting in path order lets inserts run ascending and deletes descending, and a path given twice
// counts once.
std::vector<IndexPath> Sorted(std::vector<IndexPath> paths) {
  std::sort(paths.begin(), paths.end());
  paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
  return paths;
}
}  // namespace

// Every check, CheckCounts included, runs before sections_ changes, so a throw leaves the table as
// it was.
void TableView::InsertRows(const std::vector<IndexPath>& paths, TableViewRowAnimation animation) {
  const auto self = SharedTable();
  const auto source = dataSource_;
  const auto delegate = Delegate();
  const auto sorted = Sorted(paths);
  std::vector<int> delta(sections_.size(), 0);
  for (const auto& path : sorted) {
    if (path.Section() < 0 || path.Section() >= NumberOfSections()) {
      throw std::out_of_range("no section " + std::to_string(path.Section()) + " to insert into");
    }
    ++delta[static_cast<std::size_t>(path.Section())];
  }
  CheckCounts(delta);
  // The paths number the rows after the update: in order, each may go up to the end of its
  // section as the rows before it have made it, so rows 2 and 3 go after two rows.
  std::vector<int> grown;
  for (const auto& section : sections_) grown.push_back(static_cast<int>(section.rows.size()));
  for (const auto& path : sorted) {
    int& count = grown[static_cast<std::size_t>(path.Section())];
    if (path.Row() < 0 || path.Row() > count) {
      throw std::out_of_range("no row " + std::to_string(path.Row()) + " to insert at");
    }
    ++count;
  }
  std::vector<std::shared_ptr<TableViewCell>> leaving;
  for (const auto& path : sorted) {
    auto& rows = sections_[static_cast<std::size_t>(path.Section())].rows;
    // A placeholder height is inserted and the visible cells are shifted before the delegate is
    // asked. By then the table already counts the new row and its cells sit at their new paths.
    rows.insert(rows.begin() + path.Row(), 0.0);
    Remap(
        [&path](const IndexPath& p) -> std::optional<IndexPath> {
          if (p.Section() != path.Section() || p.Row() < path.Row()) return p;
          return IndexPath::FromRowSection(p.Row() + 1, p.Section());
        },
        leaving);
    rows[static_cast<std::size_t>(path.Row())] = AskRowHeight(path);
  }
  // Tile asks the data source for cells of inserted rows in view and, when animated, slides the
  // shifted ones.
  Tile(animation);
}

// Validity and counts are checked before anything changes. RowsInSection answering 0 for an
// unknown section makes any row in it invalid.
void TableView::DeleteRows(const std::vector<IndexPath>& paths, TableViewRowAnimation animation) {
  const auto self = SharedTable();
  const auto source = dataSource_;
  const auto delegate = Delegate();
  auto sorted = Sorted(paths);
  std::vector<int> delta(sections_.size(), 0);
  for (const auto& path : sorted) {
    if (path.Row() < 0 || path.Row() >= RowsInSection(path.Section())) {
      throw std::out_of_range("no row " + std::to_string(path.Row()) + " of section " +
                              std::to_string(path.Section()) + " to delete");
    }
    --delta[static_cast<std::size_t>(path.Section())];
  }
  CheckCounts(delta);
  // An open delete button is closed without animation before its row may go.
  if (const auto cell = confirmationCell_.lock()) {
    cell->SetShowingDeleteConfirmation(false, false);
    confirmationCell_.reset();
  }
  std::vector<std::shared_ptr<TableViewCell>> leaving;
  // From the last row up, so the rows still to delete keep their numbers.
  for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
    const IndexPath path = *it;
    auto& rows = sections_[static_cast<std::size_t>(path.Section())].rows;
    rows.erase(rows.begin() + path.Row());
    Remap(
        [&path](const IndexPath& p) -> std::optional<IndexPath> {
          if (p.Section() != path.Section() || p.Row() < path.Row()) return p;
          if (p.Row() == path.Row()) return std::nullopt;
          return IndexPath::FromRowSection(p.Row() - 1, p.Section());
        },
        leaving);
  }
  // Without animation the removed cells are enqueued at once. Otherwise Left and Right slide them
  // a full table width out of that side, every other animation fades them, and the completion
  // enqueues them under the check below.
  if (animation == TableViewRowAnimation::None) {
    for (const auto& cell : leaving) Enqueue(cell);
  } else {
    const double width = Frame().Width();
    ViewAnimation::Animate(
        kRowAnimationDuration,
        [&leaving, animation, width] {
          for (const auto& cell : leaving) {
            if (animation == TableViewRowAnimation::Left) {
              cell->SetFrame(cell->Frame().Offset(-width, 0));
            } else if (animation == TableViewRowAnimation::Right) {
              cell->SetFrame(cell->Frame().Offset(width, 0));
            } else {
              cell->SetAlpha(0);
            }
          }
        },
        [weak = std::weak_ptr<TableView>(self), leaving](bool) {
          const auto table = weak.lock();
          for (const auto& cell : leaving) {
            // Only a cell still resting where it left; one handed out again is someone's row.
            if (!table || cell->Superview().get() != table.get() || table->IndexPathForCell(*cell)) {
              continue;
            }
            table->Enqueue(cell);
          }
        });
  }
  // Tile then fills the freed space, animating the rows that move up.
  Tile(animation);
}

// Before the model changes, both paths are validated and the counts are checked: one fewer row in
// the source section and one more in the target, which nets to zero when they are the same
// section.
void TableView::MoveRow(const IndexPath& from, const IndexPath& to) {
  const auto self = SharedTable();
  if (from.Row() < 0 || from.Row() >= RowsInSection(from.Section()) || to.Section() < 0 ||
      to.Section() >= NumberOfSections()) {
    throw std::out_of_range("no row to move from or to");
  }
  std::vector<int> delta(sections_.size(), 0);
  --delta[static_cast<std::size_t>(from.Section())];
  ++delta[static_cast<std::size_t>(to.Section())];
  CheckCounts(delta);
  auto& fromRows = sections_[static_cast<std::size_t>(from.Section())].rows;
  auto& toRows = sections_[static_cast<std::size_t>(to.Section())].rows;
  // Within one section the row leaves first, so the last valid target is one lower. In a section
  // of 5 rows the targets run from 0 to 4; into another section of 3 rows they run from 0 to 3.
  if (to.Row() < 0 || to.Row() > static_cast<int>(toRows.size()) - (from.Section() == to.Section())) {
    throw std::out_of_range("no row to move to");
  }
  const double height = fromRows[static_cast<std::size_t>(from.Row())];
  fromRows.erase(fromRows.begin() + from.Row());
  toRows.insert(toRows.begin() + to.Row(), height);
  std::vector<std::shared_ptr<TableViewCell>> leaving;
  // Moving row 1 to row 3 of one section: the moved cell goes to 3, row 2 becomes 1 and row 3
  // becomes 2, while row 4 drops to 3 and is pushed back to 4.
  Remap(
      [&from, &to](const IndexPath& p) -> std::optional<IndexPath> {
        if (p == from) return to;
        IndexPath q = p;
        if (q.Section() == from.Section() && q.Row() > from.Row()) {
          q = IndexPath::FromRowSection(q.Row() - 1, q.Section());
        }
        if (q.Section() == to.Section() && q.Row() >= to.Row()) {
          q = IndexPath::FromRowSection(q.Row() + 1, q.Section());
        }
        return q;
      },
      leaving);
  for (const auto& cell : leaving) Enqueue(cell);
  // Always animated, so the shifted rows slide.
  Tile(TableViewRowAnimation::Automatic);
}

// Invalid paths are ignored, and the previous selection's cell, if in view, is deselected.
// Scrolling puts the row's top, middle or bottom at the matching edge of UncoveredBounds, clamped
// to the scrollable range. A row at 440 of height 44 with 400 uncovered and Middle gives 462 - 200
// = 262.
void TableView::SelectRow(const IndexPath& path, bool animated, TableViewScrollPosition position) {
  if (path.Row() < 0 || path.Row() >= RowsInSection(path.Section())) return;
  if (selected_ && *selected_ != path) {
    if (const auto cell = CellForRow(*selected_)) cell->SetSelected(false, false);
  }
  selected_ = path;
  if (const auto cell = CellForRow(path)) cell->SetSelected(true, false);
  if (position == TableViewScrollPosition::None) return;
  const Rect row = RectForRow(path);
  const double height = UncoveredBounds().Height();
  double y = row.Y();
  if (position == TableViewScrollPosition::Middle) y = row.MidY() - height / 2;
  if (position == TableViewScrollPosition::Bottom) y = row.MaxY() - height;
  y = std::clamp(y, 0.0, MaximumContentOffset().y);
  SetContentOffset(Point{ContentOffset().x, y}, animated);
}

// Only the selected row can be deselected; any other path is ignored.
void TableView::DeselectRow(const IndexPath& path, bool animated) {
  if (selected_ != path) return;
  selected_.reset();
  if (const auto cell = CellForRow(path)) cell->SetSelected(false, animated);
}

// Without a data source no row is editable.
bool TableView::CanEdit(const IndexPath& path) {
  const auto source = dataSource_;
  return source && source->CanEditRow(*this, path);
}

// Iterates over a copy of the visible cells because CanEdit calls into the data source for each
// row.
void TableView::SetEditing(bool editing, bool animated) {
  if (editing == editing_) return;
  const auto self = SharedTable();
  HideDeleteConfirmation(animated);
  editing_ = editing;
  const auto cells = visibleCells_;
  for (const auto& [path, cell] : cells) cell->SetEditing(editing && CanEdit(path), animated);
}

// Applies the style to cells already in view; ConfigureCell applies it to later ones.
void TableView::SetSeparatorStyle(TableViewCellSeparatorStyle style) {
  separatorStyle_ = style;
  for (const auto& [path, cell] : visibleCells_) {
    cell->SetSeparatorShown(style != TableViewCellSeparatorStyle::None);
  }
}

// At index 0 the background lies under every cell, and each Tile keeps its frame at the visible
// bounds.
void TableView::SetBackgroundView(std::shared_ptr<View> view) {
  if (view == backgroundView_) return;
  if (backgroundView_) backgroundView_->RemoveFromSuperview();
  backgroundView_ = std::move(view);
  if (!backgroundView_) return;
  backgroundView_->SetFrame(Bounds());
  InsertSubviewAt(backgroundView_, 0);
}

// Tiling on each layout rebuilds the rows at the current width and bounds.
void TableView::LayoutSubviews() {
  ScrollView::LayoutSubviews();
  InstallSwipe();
  Tile();
}

// Scrolling retiles, so cells appear and are recycled as the offset changes.
void TableView::ContentOffsetDidChange() { Tile(); }

// Starting to drag closes any open delete button, with animation.
void TableView::WillBeginDragging() { HideDeleteConfirmation(true); }

// Climbs from the touched view to the ancestor whose superview is the table. That ancestor is
// returned only if it is a visible cell, so touches in a header, footer or background view find
// none.
std::shared_ptr<TableViewCell> TableView::CellOfView(const View* view) const {
  for (const View* v = view; v != nullptr; v = v->Superview().get()) {
    const auto parent = v->Superview();
    if (parent.get() != this) continue;
    for (const auto& [path, cell] : visibleCells_) {
      if (cell.get() == v) return cell;
    }
    return nullptr;
  }
  return nullptr;
}

// No swipe in editing mode or without a data source, and none on a row the data source cannot
// edit.
bool TableView::CanSwipe(const View* touched) {
  if (editing_ || !dataSource_) return false;
  const auto cell = CellOfView(touched);
  if (!cell) return false;
  const auto path = IndexPathForCell(*cell);
  return path && CanEdit(*path);
}

// Only one cell shows the confirmation at a time, and opening it also takes the highlight off the
// cell under the current touch.
void TableView::ShowDeleteConfirmation(const std::shared_ptr<TableViewCell>& cell, bool animated) {
  const auto current = confirmationCell_.lock();
  if (current == cell) return;
  if (current) current->SetShowingDeleteConfirmation(false, animated);
  if (touchedCell_) touchedCell_->SetHighlighted(false);
  confirmationCell_ = cell;
  cell->SetShowingDeleteConfirmation(true, animated);
}

// Resetting the weak pointer also covers a cell that has already been destroyed.
void TableView::HideDeleteConfirmation(bool animated) {
  if (const auto cell = confirmationCell_.lock()) cell->SetShowingDeleteConfirmation(false, animated);
  confirmationCell_.reset();
}

// The cell's delete control toggles its confirmation.
void TableView::DeleteControlTapped(TableViewCell& cell) {
  const auto self = SharedTable();
  const auto shared = std::static_pointer_cast<TableViewCell>(cell.Shared());
  if (cell.ShowingDeleteConfirmation()) {
    HideDeleteConfirmation(true);
  } else {
    ShowDeleteConfirmation(shared, true);
  }
}

// The path is taken while the cell is still in view, and the button closes without animation. The
// data source alone decides what committing does.
void TableView::DeleteConfirmed(TableViewCell& cell) {
  const auto self = SharedTable();
  const auto source = dataSource_;
  const auto path = IndexPathForCell(cell);
  HideDeleteConfirmation(false);
  if (!path || !source) return;
  source->CommitEditingStyle(*this, TableViewCellEditingStyle::Delete, *path);
}

// Only the first touch counts. A touch while a confirmation shows only closes it and marks the
// touch swallowed, highlighting nothing. With selection off, in editing mode or with no touches,
// nothing happens.
void TableView::TouchesBegan(const TouchList& touches, const TouchEvent& /*event*/) {
  touchedCell_.reset();
  touchSwallowed_ = false;
  // A touch anywhere else first puts a shown delete button away.
  if (confirmationCell_.lock()) {
    HideDeleteConfirmation(true);
    touchSwallowed_ = true;
    return;
  }
  if (!allowsSelection_ || editing_ || touches.empty()) return;
  const auto touched = touches.front()->View();
  const auto cell = CellOfView(touched.get());
  if (!cell) return;
  touchedCell_ = cell;
  cell->SetHighlighted(true);
}

void TableView::TouchesMoved(const TouchList& /*touches*/, const TouchEvent& /*event*/) {}

// Selects only if the cell is still in view and the finger lifts inside its bounds, so dragging
// off the row before lifting selects nothing. A recycled cell has already been cleared from
// touchedCell_ by Enqueue.
void TableView::TouchesEnded(const TouchList& touches, const TouchEvent& /*event*/) {
  const auto cell = std::move(touchedCell_);
  touchedCell_.reset();
  if (!cell || touches.empty()) return;
  cell->SetHighlighted(false);
  const auto path = IndexPathForCell(*cell);
  if (!path) return;
  const Point location = touches.front()->LocationInView(cell.get());
  if (!cell->Bounds().Contains(location)) return;
  SelectByTouch(*path);
}

// When a scroll pan takes the drag, the touch is cancelled here: the highlight goes and nothing is
// selected.
void TableView::TouchesCancelled(const TouchList& /*touches*/, const TouchEvent& /*event*/) {
  if (const auto cell = std::move(touchedCell_)) cell->SetHighlighted(false);
  touchedCell_.reset();
}

// Unlike SelectRow alone, this tells the delegate. The table, data source and delegate are held
// for the call, so the delegate may replace them or reload meanwhile.
void TableView::SelectByTouch(const IndexPath& path) {
  const auto self = SharedTable();
  const auto source = dataSource_;
  const auto delegate = Delegate();
  SelectRow(path, false, TableViewScrollPosition::None);
  if (delegate) delegate->RowSelected(*this, path);
}

}  // namespace ui
