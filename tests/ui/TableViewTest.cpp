// The table: paging by single-row insertions from Scrolled, row heights and content size, cells
// only for rows in view, header views asked only when they come into view, footers in the layout,
// floating headers, scrolling to a selected row, rows inserted above the rows in view, selection
// by touch under an ancestor's tap recognizer, replacing the source and delegate (also from inside
// a callback), editing and deleting, and the cells' styles.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewSource.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"
#include "tests/ui/ScrollFixture.h"

namespace {

using ui::IndexPath;
using ui::Point;
using ui::Rect;
using ui::TableView;
using ui::TableViewCell;
using ui::TableViewRowAnimation;

// Builds an IndexPath with the section defaulting to 0, so tests on one section can write Row(n).
IndexPath Row(int row, int section = 0) { return IndexPath::FromRowSection(row, section); }

// Rows per section, heights by a function, header views where asked; counts every question and
// checks every cell request against its own count.
class Source : public ui::TableViewSource {
 public:
  // One entry per section, holding its row count. NumberOfSections is the vector's size, so the
  // default {0} is a single empty section. Tests set this before ReloadData, and before each
  // InsertRows or DeleteRows, so that the table's count check agrees with it.
  std::vector<int> rows{0};
  // Every row is 44 points unless a test replaces this. Geometry such as 10 visible rows in 400
  // points, or row 50 at 2200, rests on that.
  std::function<double(const IndexPath&)> height = [](const IndexPath&) { return 44.0; };
  // Indexed by section. A section that is false, or past the vector's end, gets no view (see Has),
  // so an empty vector means no views at all.
  std::vector<bool> headerViews;
  std::vector<bool> footerViews;
  // Counts, per section, only the calls of GetViewForHeader that returned a view. There are four
  // slots, for sections 0 to 3.
  std::vector<int> headerAsks = std::vector<int>(4, 0);
  bool editable = false;
  // cellsMade counts cells built because DequeueReusableCell gave none. cellRequests counts every
  // GetCell call. The reuse and insertion tests compare the two against snapshots.
  int cellsMade = 0;
  int cellRequests = 0;
  // Records each RowSelected in order. onSelect runs after the path is recorded, so a callback
  // that swaps the source still leaves the path here.
  std::vector<IndexPath> selected;
  std::function<void(TableView&, const IndexPath&)> onSelect;

  int NumberOfSections(TableView&) override { return static_cast<int>(rows.size()); }
  int RowsInSection(TableView&, int section) override { return rows.at(static_cast<std::size_t>(section)); }
  // Besides making the cell, this checks that the path lies within the source's count. It also
  // checks that the table's own count for the section already equals the source's at the moment
  // the cell is asked for. A table that asks for cells before taking the new count fails here.
  std::shared_ptr<TableViewCell> GetCell(TableView& table, const IndexPath& path) override {
    ++cellRequests;
    EXPECT_LT(path.Row(), rows.at(static_cast<std::size_t>(path.Section())));
    EXPECT_EQ(table.RowsInSection(path.Section()), rows.at(static_cast<std::size_t>(path.Section())));
    auto cell = table.DequeueReusableCell(u"row");
    if (!cell) {
      ++cellsMade;
      cell = ui::View::Create<TableViewCell>(ui::TableViewCellStyle::Default, u"row");
    }
    // The title is "row " plus the row's last digit; row % 10 keeps the character within '0' to
    // '9', so row 37 gives "row 7".
    cell->TextLabel()->SetText(std::u16string(u"row ") +
                               static_cast<char16_t>(u'0' + path.Row() % 10));
    return cell;
  }
  double GetHeightForRow(TableView&, const IndexPath& path) override { return height(path); }
  std::shared_ptr<ui::View> GetViewForHeader(TableView&, int section) override {
    // Returns before counting, so headerAsks counts only the views actually handed out.
    if (!Has(headerViews, section)) return nullptr;
    ++headerAsks[static_cast<std::size_t>(section)];
    // A 40-point view, matching the SetSectionHeaderHeight(40) that the header tests use.
    auto view = ui::View::Create(Rect(0, 0, 320, 40));
    view->SetBackgroundColor(ui::Color::Rgba(0.2, 0.4, 0.7));
    return view;
  }
  std::shared_ptr<ui::View> GetViewForFooter(TableView&, int section) override {
    return Has(footerViews, section) ? ui::View::Create(Rect(0, 0, 320, 25)) : nullptr;
  }
  void RowSelected(TableView& table, const IndexPath& path) override {
    selected.push_back(path);
    if (onSelect) onSelect(table, path);
  }
  bool CanEditRow(TableView&, const IndexPath&) override { return editable; }
  // Handles only Delete. It lowers the source's count before calling DeleteRows, because
  // DeleteRows refuses an update whose count disagrees with the source (see
  // UpdatesThatDisagreeWithTheDataSourceAreRefused).
  void CommitEditingStyle(TableView& table, ui::TableViewCellEditingStyle style,
                          const IndexPath& path) override {
    if (style != ui::TableViewCellEditingStyle::Delete) return;
    --rows.at(static_cast<std::size_t>(path.Section()));
    table.DeleteRows({path}, TableViewRowAnimation::Left);
  }

 private:
  // Bounds-checks the section against the vector, so a section beyond it reads as having no view
  // rather than indexing past the end.
  static bool Has(const std::vector<bool>& views, int section) {
    const auto at = static_cast<std::size_t>(section);
    return at < views.size() && views[at];
  }
};

// A 320 by 400 table placed at y 20 in root, with the shared Source attached. Each test sets rows
// and then reloads.
class TableViewTest : public uitest::ScrollFixture {
 protected:
  void SetUp() override {
    ScrollFixture::SetUp();
    table = ui::View::Create<TableView>(Rect(0, 20, 320, 400));
    root->AddSubview(table);
    table->SetSource(source);
  }
  // A tap in the middle of a row, in the window.
  void TapRow(const IndexPath& path) {
    // RectForRow is in content coordinates. Subtracting the content offset gives the table's
    // visible coordinates, and adding 20, the table's top, gives the window's. Row 1 at offset 0
    // has MidY 66, so the tap lands at y 86.
    const Rect r = table->RectForRow(path);
    ui.Tap(Point{160, 20 + r.MidY() - table->ContentOffset().y});
  }

  std::shared_ptr<TableView> table;
  std::shared_ptr<Source> source = std::make_shared<Source>();
};

// The search screen's paging: 16 rows first, then up to 2 more per Scrolled within 50 points of
// the end, each by a single-row insertion.
class PagingDelegate : public ui::TableViewDelegate {
 public:
  // Holds the test's Source so that it can raise rows[0] itself; matches_ is the total the paging
  // may reach.
  PagingDelegate(std::shared_ptr<Source> source, int matches) : source_(std::move(source)), matches_(matches) {}
  // The paging test expects content of 68 points per row from this height (ContentSize 68 *
  // matches).
  double GetHeightForRow(TableView&, const IndexPath&) override { return 68; }
  void Scrolled(ui::ScrollView& view) override {
    // depth_ is 1 while this call runs. The expectation fails if an InsertRows made below calls
    // Scrolled again before this call returns.
    EXPECT_EQ(depth_, 0) << "an insertion made here reports no Scrolled";
    ++depth_;
    auto& table = static_cast<TableView&>(view);
    const double y = table.ContentOffset().y;
    // y >= 0 excludes a pull past the top, where the offset goes negative. The second test fires
    // within 50 points of the end. With 16 rows of 68 (1088) in 400 points, the maximum offset is
    // 688, so this fires from y 638 on.
    if (y >= 0 && y >= table.ContentSize().height - table.Bounds().Height() - 50) {
      // At most two rows per call, and never past matches_. Each round raises the source's count
      // first, then inserts the single row at the new last index, so source and table agree after
      // every insertion.
      for (int i = 0; i < 2 && source_->rows[0] < matches_; ++i) {
        ++source_->rows[0];
        table.InsertRows({Row(source_->rows[0] - 1)}, TableViewRowAnimation::None);
      }
      // Records the row count only when it changed, which gives the sequence the test compares,
      // such as {16, 18, 20, 21}.
      if (counts.back() != table.RowsInSection(0)) counts.push_back(table.RowsInSection(0));
    }
    --depth_;
  }
  // Starts at 16, the first page.
  std::vector<int> counts{16};

 private:
  std::shared_ptr<Source> source_;
  int matches_;
  int depth_ = 0;
};

TEST_F(TableViewTest, PagingAppendsAtMostTwoRowsPerScrollNearTheEnd) {
  struct Case {
    int matches;
    std::vector<int> counts;
  };
  // With 21 matches the pages grow 16, 18, 20, then 21, the cap. With 16 matches nothing is
  // appended.
  const Case cases[] = {{21, {16, 18, 20, 21}}, {16, {16}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.matches);
    // The first page holds 16 rows, or fewer if there are fewer matches.
    source->rows = {std::min(16, c.matches)};
    auto delegate = std::make_shared<PagingDelegate>(source, c.matches);
    table->SetDelegate(delegate);
    table->ReloadData();
    // Back to the top, since the previous case ended scrolled to the bottom.
    table->SetContentOffset(Point{});
    // A pull past the top appends nothing.
    SlowDrag({160, 100}, 0, 150);
    ui.Advance(1);
    EXPECT_EQ(table->RowsInSection(0), std::min(16, c.matches));
    // Eight upward drags of 300 points, each followed by a second of settling, so every page gets
    // its chance to be appended.
    for (int drag = 0; drag < 8; ++drag) {
      SlowDrag({160, 400}, 0, -300, 30);
      ui.Advance(1);
    }
    EXPECT_EQ(delegate->counts, c.counts);
    EXPECT_EQ(table->RowsInSection(0), c.matches);
    EXPECT_EQ(table->ContentSize().height, 68.0 * c.matches);
    // The paging ends with the table scrolled fully to the bottom of the grown content.
    EXPECT_EQ(table->ContentOffset().y, table->MaximumContentOffset().y);
  }
}

TEST_F(TableViewTest, RowAndHeaderHeightsMakeTheContentSize) {
  struct Case {
    const char* screen;
    std::vector<int> rows;
    std::function<double(const IndexPath&)> height;
    std::vector<bool> headers;
    double content;
  };
  // Worked totals: the suggestions case gives 80 + 15 * 45 = 755, and the dictionary list gives
  // two 40-point headers plus 7 rows of 37 = 339. The settings case's false header adds nothing:
  // 90 is its rows alone, so the header height counts only for a section that has a view.
  const Case cases[] = {
      {"results", {16}, [](const IndexPath&) { return 68.0; }, {}, 16 * 68.0},
      {"suggestions", {16}, [](const IndexPath& p) { return p.Row() == 0 ? 80.0 : 45.0; }, {},
       80 + 15 * 45.0},
      {"dictionary list", {3, 4}, [](const IndexPath&) { return 37.0; }, {true, true},
       2 * 40 + 7 * 37.0},
      {"settings", {2}, [](const IndexPath&) { return 45.0; }, {false}, 90},
  };
  table->SetSectionHeaderHeight(40);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    source->rows = c.rows;
    source->height = c.height;
    source->headerViews = c.headers;
    table->ReloadData();
    // The content's width is the table's own 320.
    EXPECT_EQ(table->ContentSize(), (ui::Size{320, c.content}));
    // The last row of the last section ends exactly at the content's height, so nothing follows
    // it.
    EXPECT_EQ(table->RectForRow(Row(c.rows.back() - 1, static_cast<int>(c.rows.size()) - 1)).MaxY(),
              c.content);
  }
}

TEST_F(TableViewTest, OnlyRowsInViewHaveCellsAndLeftCellsAreReused) {
  source->rows = {100};
  table->ReloadData();
  // 400 points of 44-point rows: rows 0 to 9, the last in part.
  EXPECT_EQ(table->VisibleCells().size(), 10u);
  // Only the ten rows in view were asked for; none were asked for ahead of time.
  EXPECT_EQ(source->cellRequests, 10);
  EXPECT_TRUE(table->CellForRow(Row(9)));
  EXPECT_FALSE(table->CellForRow(Row(10)));
  // Six upward drags of 300. A row cut at each edge allows up to 11 visible cells, and the cap of
  // 12 cells made shows that cells that left were dequeued again.
  for (int i = 0; i < 6; ++i) SlowDrag({160, 400}, 0, -300, 30);
  ui.Advance(1);
  EXPECT_LE(table->VisibleCells().size(), 11u);
  EXPECT_LE(source->cellsMade, 12) << "cells that left the view serve the rows coming in";
  // Each visible row overlaps the 400-point window at the current offset, and its cell sits
  // exactly at the row's rect in content coordinates.
  for (const auto& path : table->IndexPathsForVisibleRows()) {
    const Rect r = table->RectForRow(path);
    EXPECT_LT(r.Y(), table->ContentOffset().y + 400);
    EXPECT_GT(r.MaxY(), table->ContentOffset().y);
    EXPECT_EQ(table->CellForRow(path)->Frame(), r);
  }
}

TEST_F(TableViewTest, HeaderViewsAreAskedAtReloadAndWhenTheyComeIntoView) {
  source->rows = {20, 20};
  source->headerViews = {true, true};
  table->SetSectionHeaderHeight(40);
  table->ReloadData();
  // The reload asked once for each section's header, including section 1's, even though it lies
  // out of view.
  EXPECT_EQ(source->headerAsks[0], 1);
  EXPECT_EQ(source->headerAsks[1], 1);
  EXPECT_TRUE(table->HeaderView(0));
  // Section 1's header lies at 40 + 20 * 44 = 920, below the 400 points shown.
  EXPECT_FALSE(table->HeaderView(1)) << "out of view";
  // Many frames inside the first section: its header floats along, asked no more.
  SlowDrag({160, 400}, 0, -300, 30);
  EXPECT_EQ(source->headerAsks[0], 1);
  // While scrolling inside section 0, its header floats at the top, its y equal to the offset.
  EXPECT_EQ(table->HeaderView(0)->Frame().Y(), table->ContentOffset().y);
  // The second section's header comes into view once.
  table->SetContentOffset(Point{0, 40 + 20 * 44 - 200});
  table->SetContentOffset(Point{0, 40 + 20 * 44 - 190});
  EXPECT_EQ(source->headerAsks[1], 2);
  EXPECT_TRUE(table->HeaderView(1));
  EXPECT_EQ(table->HeaderView(1)->Frame().Y(), 40 + 20 * 44);
}

TEST_F(TableViewTest, AFooterTakesItsHeightBetweenItsRowsAndTheNextSection) {
  // The dictionary list's way: a header over each section, a hint under the first.
  source->rows = {3, 4};
  source->headerViews = {true, true};
  source->footerViews = {true, false};
  table->SetSectionHeaderHeight(40);
  table->SetSectionFooterHeight(25);
  table->ReloadData();
  // The footer starts after section 0's header and rows, 40 + 132 = 172. Section 1's rows start
  // after the 25-point footer and a 40-point header, at 237. The content is then 237 + 176 = 413.
  const double footerTop = 40 + 3 * 44;
  const double secondRows = footerTop + 25 + 40;
  ASSERT_TRUE(table->FooterView(0));
  EXPECT_EQ(table->FooterView(0)->Frame(), Rect(0, footerTop, 320, 25));
  EXPECT_FALSE(table->FooterView(1));
  EXPECT_EQ(table->HeaderView(1)->Frame().Y(), footerTop + 25);
  EXPECT_EQ(table->RectForRow(Row(0, 1)).Y(), secondRows);
  ASSERT_TRUE(table->CellForRow(Row(0, 1)));
  EXPECT_EQ(table->CellForRow(Row(0, 1))->Frame().Y(), secondRows);
  EXPECT_EQ(table->ContentSize().height, secondRows + 4 * 44);
}

TEST_F(TableViewTest, AFloatingHeaderIsPushedUpByTheEndOfItsSectionAndGoneAfterIt) {
  source->rows = {20, 20};
  source->headerViews = {true, true};
  table->SetSectionHeaderHeight(40);
  table->ReloadData();
  // Where section 1 begins, 920. The first header is 40 points tall, so it starts being pushed
  // once the offset passes 880.
  constexpr double kSecondTop = 40 + 20 * 44;  // 920
  struct Case {
    double offset;
    std::optional<double> first;  // where each header lies, or none in view
    std::optional<double> second;
  };
  // At 500 the first header floats at the offset. At 900 or 919 it would overlap section 1, so it
  // stops at 920 - 40 = 880. From 920 on it is gone and the second header floats. Back at 0,
  // section 1 is out of view again.
  const Case cases[] = {
      {500, 500, std::nullopt},
      {kSecondTop - 20, kSecondTop - 40, kSecondTop},  // pushed up by the next section
      {kSecondTop - 1, kSecondTop - 40, kSecondTop},
      {kSecondTop, std::nullopt, kSecondTop},
      {kSecondTop + 100, std::nullopt, kSecondTop + 100},
      {0, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    table->SetContentOffset(Point{0, c.offset});
    const std::optional<double> expected[] = {c.first, c.second};
    for (int section = 0; section < 2; ++section) {
      const auto header = table->HeaderView(section);
      // Checks that a header's presence matches the expectation before reading its frame, so a
      // missing one fails here instead of being dereferenced.
      ASSERT_EQ(header != nullptr, expected[section].has_value()) << "section " << section;
      if (header) {
        EXPECT_EQ(header->Frame().Y(), *expected[section]) << "section " << section;
        // A floating header stays a direct subview of the table.
        EXPECT_EQ(header->Superview(), table);
      }
    }
  }
}

TEST_F(TableViewTest, SelectRowScrollsTheRowToTheAskedPlaceWithinTheContent) {
  source->rows = {100};  // 4400 points in a 400-point table: offsets 0 to 4000
  table->ReloadData();
  struct Case {
    int row;
    ui::TableViewScrollPosition position;
    double offset;
  };
  using Position = ui::TableViewScrollPosition;
  // Worked offsets for row 50, whose top is at 2200: Top gives 2200; Middle gives 2200 + 22 - 200
  // = 2022; Bottom gives 2200 + 44 - 400 = 1844. Row 99 clamps to 4000 and row 0 to 0. None leaves
  // the offset at 1000 even though row 50 is not in view.
  const Case cases[] = {
      {0, Position::Top, 0},       {0, Position::Middle, 0},     {0, Position::Bottom, 0},
      {99, Position::Top, 4000},   {99, Position::Middle, 4000}, {99, Position::Bottom, 4000},
      {50, Position::Top, 2200},   {50, Position::Middle, 2022}, {50, Position::Bottom, 1844},
      {50, Position::None, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << c.row << " at " << static_cast<int>(c.position));
    table->SetContentOffset(Point{0, 1000});
    table->SelectRow(Row(c.row), false, c.position);
    EXPECT_EQ(table->ContentOffset().y, c.offset);
    EXPECT_EQ(table->IndexPathForSelectedRow(), Row(c.row));
    // With None, row 50 stays out of view and has no cell to check.
    if (c.position == Position::None) continue;
    ASSERT_TRUE(table->CellForRow(Row(c.row)));
    EXPECT_TRUE(table->CellForRow(Row(c.row))->Selected());
  }
  // Animated, it gets there on the frame ticker.
  table->SetContentOffset(Point{});
  table->SelectRow(Row(50), true, Position::Top);
  EXPECT_EQ(table->ContentOffset().y, 0);
  ui.Advance(1);
  EXPECT_EQ(table->ContentOffset().y, 2200);
}

TEST_F(TableViewTest, RowsInsertedAboveTheRowsInViewMoveTheirCellsDown) {
  struct Case {
    const char* name;
    double offset;
    std::vector<int> inserted;
    TableViewRowAnimation animation;
    int firstShown;  // the first row in view before the insertion
  };
  // Offset 440 is ten rows of 44, so row 10 is the first shown. In each case every inserted row
  // lies at or before the first shown row.
  const Case cases[] = {
      {"one at the top", 0, {0}, TableViewRowAnimation::None, 0},
      {"two above the rows in view", 440, {0, 1}, TableViewRowAnimation::None, 10},
      {"one among the rows in view, animated", 0, {3}, TableViewRowAnimation::Automatic, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    source->rows = {30};
    table->ReloadData();
    table->SetContentOffset(Point{0, c.offset});
    const auto cell = table->CellForRow(Row(c.firstShown));
    ASSERT_TRUE(cell);
    // A snapshot, so that only the requests made by the insertion are counted below.
    const int requests = source->cellRequests;
    source->rows = {30 + static_cast<int>(c.inserted.size())};
    std::vector<IndexPath> paths;
    for (const int row : c.inserted) paths.push_back(Row(row));
    table->InsertRows(paths, c.animation);
    // The cell's row after the insertion. In the animated case, row 3 with one row inserted at 3
    // becomes row 4, with y 176.
    const int moved = c.firstShown + static_cast<int>(c.inserted.size());
    EXPECT_EQ(table->ContentOffset().y, c.offset) << "the offset stays";
    EXPECT_EQ(table->CellForRow(Row(moved)).get(), cell.get());
    EXPECT_EQ(table->IndexPathForCell(*cell), Row(moved));
    EXPECT_EQ(cell->Frame().Y(), 44.0 * moved) << "at its new row's place at once";
    for (const int row : c.inserted) {
      // Inserted rows wholly above the offset get no cell. At offset 440, rows 0 and 1 end at 88,
      // so they are skipped.
      if (table->RectForRow(Row(row)).MaxY() <= c.offset) continue;
      ASSERT_TRUE(table->CellForRow(Row(row))) << row;
      EXPECT_NE(table->CellForRow(Row(row)).get(), cell.get());
    }
    // At most one request per new row: the existing cells move to their new rows without being
    // asked for again.
    EXPECT_LE(source->cellRequests - requests, static_cast<int>(c.inserted.size()))
        << "only the new rows are asked for";
    ui.Advance(1);
    // After the animation's time the cell is still at its new place, where it was put at once.
    EXPECT_EQ(cell->Frame().Y(), 44.0 * moved);
  }
}

// The paths of one insertion number the rows after it: each may go at the end that the rows
// inserted before it made. A gap is refused, and the table keeps its rows.
TEST_F(TableViewTest, SeveralRowsInsertedAtTheEndInOneCall) {
  struct Case {
    const char* name;
    std::vector<int> inserted;
    bool accepted;
  };
  // The table starts with 2 rows. {4, 2, 3} is read sorted: 2, 3 and 4 each extend the end that
  // the earlier ones made, ending at 5. {0, 3}: after row 0 there are 3 rows, so 3 is the new end.
  // {3} and {3, 4} leave row 2 as a gap.
  const Case cases[] = {
      {"two at the end", {2, 3}, true},
      {"three at the end, given out of order", {4, 2, 3}, true},
      {"one at the top and one at the new end", {0, 3}, true},
      {"one past the end", {3}, false},
      {"two past the end", {3, 4}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    source->rows = {2};
    table->ReloadData();
    // The source's count is raised for refused cases as well, so that only the gap can cause the
    // refusal and not a count mismatch.
    source->rows = {2 + static_cast<int>(c.inserted.size())};
    std::vector<IndexPath> paths;
    for (const int row : c.inserted) paths.push_back(Row(row));
    if (!c.accepted) {
      // The refusal is std::out_of_range, and it leaves the 2 rows and 88 points of content as
      // they were.
      EXPECT_THROW(table->InsertRows(paths, TableViewRowAnimation::None), std::out_of_range);
      EXPECT_EQ(table->RowsInSection(0), 2);
      EXPECT_EQ(table->ContentSize().height, 2 * 44);
      continue;
    }
    table->InsertRows(paths, TableViewRowAnimation::None);
    EXPECT_EQ(table->RowsInSection(0), source->rows[0]);
    EXPECT_EQ(table->ContentSize().height, 44.0 * source->rows[0]);
    // At most 5 rows of 44 fit in the 400 points, so every row must have a cell at its place.
    for (int row = 0; row < source->rows[0]; ++row) {
      const auto cell = table->CellForRow(Row(row));
      ASSERT_TRUE(cell) << row;
      EXPECT_EQ(cell->Frame().Y(), 44.0 * row);
    }
  }
}

TEST_F(TableViewTest, RowsBelowADeletedRowMoveUpWithTheirCellsAndTheSelection) {
  for (const auto animation : {TableViewRowAnimation::None, TableViewRowAnimation::Left}) {
    SCOPED_TRACE(static_cast<int>(animation));
    source->rows = {10};
    table->ReloadData();
    const auto first = table->CellForRow(Row(0));
    const auto third = table->CellForRow(Row(2));
    // Row 5 is selected so that deleting row 1 must move the selection to row 4.
    table->SelectRow(Row(5), false, ui::TableViewScrollPosition::None);
    source->rows = {9};
    // The source's count is lowered first, as DeleteRows requires.
    table->DeleteRows({Row(1)}, animation);
    EXPECT_EQ(table->CellForRow(Row(0)).get(), first.get());
    EXPECT_EQ(table->CellForRow(Row(1)).get(), third.get());
    // The old row 2's cell is now row 1, at y 44, at once, with or without animation.
    EXPECT_EQ(third->Frame().Y(), 44);
    EXPECT_EQ(table->IndexPathForSelectedRow(), Row(4));
    EXPECT_TRUE(table->CellForRow(Row(4))->Selected());
    ui.Advance(1);
    EXPECT_EQ(third->Frame().Y(), 44);
    // After the animation it is still in the table, unlike a deleted row's cell.
    EXPECT_EQ(third->Superview(), table);
  }
}

TEST_F(TableViewTest, WithoutSeparatorsNoRowShowsOneAlsoAmongRowsComingIntoView) {
  source->rows = {30};
  table->ReloadData();
  // Lays out first so each separator reflects the current style, then counts the visible cells
  // whose separator is shown.
  const auto separatorsShown = [&] {
    ui.Window()->LayoutIfNeeded();
    int shown = 0;
    for (const auto& cell : table->VisibleCells()) shown += cell->Separator()->Hidden() ? 0 : 1;
    return shown;
  };
  EXPECT_EQ(separatorsShown(), static_cast<int>(table->VisibleCells().size()));
  table->SetSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  EXPECT_EQ(separatorsShown(), 0);
  // Rows 13 onward come into view at offset 600; their cells, new or reused, must also hide their
  // separators.
  table->SetContentOffset(Point{0, 600});
  EXPECT_EQ(separatorsShown(), 0);
  table->SetSeparatorStyle(ui::TableViewCellSeparatorStyle::SingleLine);
  EXPECT_EQ(separatorsShown(), static_cast<int>(table->VisibleCells().size()));
}

TEST_F(TableViewTest, TouchSelectsRowsThatTakeTouches) {
  source->rows = {3, 5};
  source->headerViews = {true, true};
  table->SetSectionHeaderHeight(40);
  // The search screen's background tap, which leaves the touch to the views under it.
  int backgroundTaps = 0;
  // The recognizer sits on root with CancelsTouchesInView false, so the same touch still reaches
  // the table. One background tap together with one selection shows that both got it.
  auto tap = std::make_shared<ui::TapGestureRecognizer>([&](ui::GestureRecognizer&) { ++backgroundTaps; });
  tap->SetCancelsTouchesInView(false);
  root->AddGestureRecognizer(tap);
  table->ReloadData();

  TapRow(Row(1));
  EXPECT_EQ(backgroundTaps, 1);
  EXPECT_EQ(source->selected, std::vector<IndexPath>{Row(1)});
  EXPECT_EQ(table->IndexPathForSelectedRow(), Row(1));
  EXPECT_TRUE(table->CellForRow(Row(1))->Selected());

  struct Case {
    const char* name;
    std::function<void()> setUp;
    std::function<void()> act;
    std::function<void()> tearDown;
  };
  // Each case tries a touch that must select nothing. After each, the checks require a single
  // RowSelected so far, row 1 still selected, and no highlighted cell. The header tap at window y
  // 212 is table y 192, inside section 1's header, which spans 172 to 212.
  const Case cases[] = {
      {"a header", [] {}, [&] { ui.Tap({160, 20 + 3 * 44 + 60}); }, [] {}},
      {"a row that takes no touches",
       [&] { table->CellForRow(Row(0, 1))->SetUserInteractionEnabled(false); },
       [&] { TapRow(Row(0, 1)); }, [] {}},
      {"a table that takes no touches", [&] { table->SetUserInteractionEnabled(false); },
       [&] { TapRow(Row(2)); }, [&] { table->SetUserInteractionEnabled(true); }},
      {"a table that allows no selection", [&] { table->SetAllowsSelection(false); },
       [&] { TapRow(Row(2)); }, [&] { table->SetAllowsSelection(true); }},
      // The tap lands on the row's content, clear of its delete control.
      {"a table in edit mode",
       [&] {
         // Editable rows in edit mode show a delete control; the tap in the middle of the row must
         // not select it.
         source->editable = true;
         table->SetEditing(true, false);
       },
       [&] { TapRow(Row(2)); },
       [&] {
         table->SetEditing(false, false);
         source->editable = false;
       }},
      {"a table in edit mode whose rows cannot be edited", [&] { table->SetEditing(true, false); },
       [&] { TapRow(Row(2)); }, [&] { table->SetEditing(false, false); }},
      {"a drag", [] {}, [&] { SlowDrag({160, 100}, 0, -60); }, [] {}},
      {"a lift off the row it went down on", [] {},
       [&] {
         // Near its lower edge and a few points down into the next row: too little for a drag.
         const double y = table->RectForRow(Row(2)).MaxY() - 2 - table->ContentOffset().y;
         // Row 2's lower edge minus 2 points; moving 6 points down ends 4 points into row 3.
         const Point on{160, 20 + y};
         ui.TouchDown(on);
         ui.Advance(0.05);
         ui.TouchMove({on.x, on.y + 6});
         ui.TouchUp({on.x, on.y + 6});
       },
       [] {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.setUp();
    c.act();
    c.tearDown();
    // A second of ticks lets any deferred selection or highlight settle before the checks.
    ui.Advance(1);
    EXPECT_EQ(source->selected.size(), 1u);
    EXPECT_EQ(table->IndexPathForSelectedRow(), Row(1));
    for (const auto& cell : table->VisibleCells()) EXPECT_FALSE(cell->Highlighted());
  }
  // Selection in code calls nobody; a reload clears it.
  table->SelectRow(Row(2), false, ui::TableViewScrollPosition::None);
  EXPECT_TRUE(table->CellForRow(Row(2))->Selected());
  EXPECT_FALSE(table->CellForRow(Row(1))->Selected());
  table->DeselectRow(Row(2), true);
  EXPECT_FALSE(table->IndexPathForSelectedRow());
  table->SelectRow(Row(0), false, ui::TableViewScrollPosition::None);
  // Row 0 is selected only to show that the reload clears it.
  table->ReloadData();
  EXPECT_FALSE(table->IndexPathForSelectedRow());
  EXPECT_EQ(source->selected.size(), 1u);
}

TEST_F(TableViewTest, ReplacedSourceAndDelegateAreReleasedAlsoFromTheirOwnCallback) {
  source->rows = {4};
  table->ReloadData();
  // Watches the first source, which must be freed once the table replaces it.
  std::weak_ptr<Source> first = source;
  // A tapped suggestion rebuilds the list: a new pair while the old delegate's call runs.
  auto second = std::make_shared<Source>();
  second->rows = {2};
  // std::exchange gives the table the second source and nulls the local, so the table holds the
  // only remaining reference. The replacement runs inside the first source's own RowSelected call.
  source->onSelect = [&second](TableView& t, const IndexPath&) {
    t.SetSource(std::exchange(second, nullptr));
    t.ReloadData();
  };
  // Drops the fixture's reference, so only the table holds the first source while the tap is
  // handled.
  source.reset();
  TapRow(Row(3));
  EXPECT_TRUE(first.expired());
  EXPECT_EQ(table->RowsInSection(0), 2);
  // A later delegate replaces only the delegate; a delegate of its own is dropped when replaced.
  const auto keptSource = table->DataSource();
  auto own = std::make_shared<ui::TableViewDelegate>();
  std::weak_ptr<ui::TableViewDelegate> oldDelegate = own;
  table->SetDelegate(own);
  // Only the table holds this delegate now, so replacing it at 917 must free it.
  own.reset();
  EXPECT_EQ(table->DataSource(), keptSource);
  table->SetDelegate(std::make_shared<ui::TableViewDelegate>());
  EXPECT_TRUE(oldDelegate.expired());
  EXPECT_EQ(table->DataSource(), keptSource);
  table->ReloadData();
  // With the new delegate and no height from it, row 1 takes the table's default height.
  EXPECT_EQ(table->RectForRow(Row(1)).Height(), TableView::kDefaultRowHeight);
}

TEST_F(TableViewTest, RowsAreDeletedThroughTheDeleteControlAndBySwiping) {
  source->rows = {5};
  source->editable = true;
  table->ReloadData();
  // Clears earlier recordings, so the check at 933 sees only the animations of SetEditing(true,
  // true).
  ui.ClearAnimations();
  table->SetEditing(true, true);
  const auto cell = table->CellForRow(Row(1));
  EXPECT_FALSE(cell->DeleteControl()->Hidden());
  EXPECT_EQ(cell->ContentView()->Frame().X(), TableViewCell::kEditingIndent);
  EXPECT_FALSE(ui.Animations().empty()) << "entering editing is animated";

  // The control shows the confirmation button; the button commits.
  ui.Tap(Point{20, 20 + 44 + 22});
  EXPECT_TRUE(cell->ShowingDeleteConfirmation());
  EXPECT_FALSE(cell->DeleteConfirmationButton()->Hidden());
  ui.ClearAnimations();
  // x 300 on the same row is where the test expects the confirmation button; Source's
  // CommitEditingStyle then lowers the count and deletes the row.
  ui.Tap(Point{300, 20 + 44 + 22});
  EXPECT_EQ(source->rows[0], 4);
  EXPECT_EQ(table->RowsInSection(0), 4);
  EXPECT_FALSE(table->IndexPathForCell(*cell));
  bool slidLeft = false;
  // Takes the last frame change recorded for the cell; X -320 is the table's full width to the
  // left.
  for (const auto& record : ui.Animations()) {
    if (const auto* change = record.Find(cell.get(), ui::AnimatedProperty::Frame)) {
      slidLeft = std::get<Rect>(change->to).X() == -320;
    }
  }
  EXPECT_TRUE(slidLeft) << "the row leaves to the left";
  ui.Advance(1);
  EXPECT_FALSE(cell->Superview()) << "gone once its animation is over";
  EXPECT_EQ(table->ContentSize().height, 4 * 44);

  // Out of editing, a leftward swipe on a row shows the button.
  table->SetEditing(false, false);
  // A leftward drag of 120 from x 250 on row 0 (y 42), outside edit mode.
  SlowDrag({250, 20 + 22}, -120, 0, 5);
  const auto swiped = table->CellForRow(Row(0));
  EXPECT_TRUE(swiped->ShowingDeleteConfirmation());
  // A touch elsewhere only puts it away; a second swipe and the button delete.
  TapRow(Row(2));
  EXPECT_FALSE(swiped->ShowingDeleteConfirmation());
  EXPECT_TRUE(source->selected.empty());
  // Four rounds, each swiping row 0 and tapping its button, take the rows from 4 down to 0.
  for (int expected = 3; expected >= 0; --expected) {
    SlowDrag({250, 20 + 22}, -120, 0, 5);
    ui.Tap(Point{300, 20 + 22});
    EXPECT_EQ(source->rows[0], expected);
    EXPECT_EQ(table->RowsInSection(0), expected);
    EXPECT_EQ(table->ContentSize().height, expected * 44);
  }
  ui.Advance(1);
  EXPECT_TRUE(table->VisibleCells().empty());
}

TEST_F(TableViewTest, SwipeOnATableThatCannotDeleteIsLeftToAncestors) {
  // Counts only the Began state, so each pan that the ancestor wins adds exactly one.
  int outerPans = 0;
  auto outer = std::make_shared<ui::PanGestureRecognizer>([&](ui::GestureRecognizer& g) {
    if (g.State() == ui::GestureRecognizerState::Began) ++outerPans;
  });
  root->AddGestureRecognizer(outer);
  source->rows = {5};
  table->ReloadData();
  // The source is not editable yet, so the table does not take the swipe and the ancestor's pan
  // begins.
  SlowDrag({250, 20 + 22}, -120, 0, 5);
  EXPECT_EQ(outerPans, 1);
  EXPECT_FALSE(table->CellForRow(Row(0))->ShowingDeleteConfirmation());
  source->editable = true;
  SlowDrag({250, 20 + 22}, -120, 0, 5);
  EXPECT_EQ(outerPans, 1) << "the table's own swipe is deeper and wins";
  // A rightward swipe from x 50 goes to the ancestor even on editable rows.
  SlowDrag({50, 20 + 22}, 120, 0, 5);
  EXPECT_EQ(outerPans, 2) << "a rightward swipe is no deletion";
}

TEST_F(TableViewTest, UpdatesThatDisagreeWithTheDataSourceAreRefused) {
  source->rows = {3};
  table->ReloadData();
  // The source still says 3, so inserting a row, or deleting one, would leave the table
  // disagreeing with it: both throw logic_error, and the table keeps 3 rows.
  EXPECT_THROW(table->InsertRows({Row(3)}, TableViewRowAnimation::None), std::logic_error);
  EXPECT_THROW(table->DeleteRows({Row(0)}, TableViewRowAnimation::None), std::logic_error);
  EXPECT_EQ(table->RowsInSection(0), 3);
  source->rows = {4};
  table->InsertRows({Row(0)}, TableViewRowAnimation::None);
  EXPECT_EQ(table->RowsInSection(0), 4);
  EXPECT_EQ(table->ContentSize().height, 4 * 44);
  // Moving a row keeps the cells of the other rows.
  const auto last = table->CellForRow(Row(3));
  // MoveRow needs no change of count. The requests stay at 4: 3 from the reload and 1 from the
  // insertion.
  table->MoveRow(Row(3), Row(0));
  EXPECT_EQ(table->CellForRow(Row(0)), last);
  EXPECT_EQ(source->cellRequests, 4) << "nothing asked again";
}

// A cell that accepts first responder, so the test can check that a cell given straight to the
// table can take focus.
class FocusCell : public TableViewCell {
 public:
  using TableViewCell::TableViewCell;
  bool CanBecomeFirstResponder() const override { return true; }
};

TEST_F(TableViewTest, CellStylesAccessoriesAndSubclasses) {
  // Value1 puts the detail label on the same line as the text, to its right.
  auto value1 = ui::View::Create<TableViewCell>(ui::TableViewCellStyle::Value1, u"v1");
  value1->SetFrame(Rect(0, 0, 320, 45));
  value1->TextLabel()->SetText(u"word");
  value1->DetailTextLabel()->SetText(u"2024-01-02 03:04:05");
  value1->SetAccessory(ui::TableViewCellAccessory::DisclosureIndicator);
  value1->LayoutIfNeeded();
  const Rect text = value1->TextLabel()->Frame();
  const Rect detail = value1->DetailTextLabel()->Frame();
  EXPECT_EQ(text.Y(), detail.Y());
  EXPECT_LE(text.MaxX(), detail.X()) << "the detail is on the right of the same line";
  // Editing narrows the content: the detail stays whole, the text label gives way.
  value1->SetEditing(true, false);
  value1->LayoutIfNeeded();
  // With editing narrowing the content, the detail keeps at least its fitting width and the text
  // label is narrowed instead.
  EXPECT_GE(value1->DetailTextLabel()->Frame().Width(), value1->DetailTextLabel()->SizeThatFits({0, 0}).width);
  EXPECT_LE(value1->TextLabel()->Frame().MaxX(), value1->DetailTextLabel()->Frame().X());
  value1->SetEditing(false, false);
  EXPECT_EQ(value1->DetailTextLabel()->TextAlignment(), ui::TextAlignment::Right);
  ASSERT_TRUE(value1->AccessoryView());
  EXPECT_EQ(value1->AccessoryView()->Image(), TableViewCell::DisclosureImage());
  // The accessory view lies right of the content view's right edge.
  EXPECT_GE(value1->AccessoryView()->Frame().X(), value1->ContentView()->Frame().MaxX());

  auto plain = ui::View::Create<TableViewCell>(ui::TableViewCellStyle::Default, u"d");
  // The Default style makes no detail label, and with no accessory set there is no accessory view.
  EXPECT_FALSE(plain->DetailTextLabel());
  EXPECT_FALSE(plain->AccessoryView());

  // A cell from an interface file: a frame, an identifier, and its own subviews.
  auto loaded = ui::View::Create<FocusCell>(Rect(0, 0, 320, 68), u"result");
  auto keyword = ui::View::Create<ui::Label>(Rect(10, 5, 300, 30));
  loaded->ContentView()->AddSubview(keyword);
  EXPECT_EQ(loaded->ReuseIdentifier(), u"result");
  source->rows = {1};
  auto cells = std::make_shared<Source>();
  // A source whose single row is always the one prebuilt cell, so the table must show that exact
  // object.
  struct One : ui::TableViewSource {
    std::shared_ptr<TableViewCell> cell;
    int RowsInSection(TableView&, int) override { return 1; }
    std::shared_ptr<TableViewCell> GetCell(TableView&, const IndexPath&) override { return cell; }
  };
  auto one = std::make_shared<One>();
  one->cell = loaded;
  // Replaces the fixture's Source; the reload then asks One.
  table->SetSource(one);
  table->ReloadData();
  EXPECT_EQ(table->CellForRow(Row(0)), loaded);
  EXPECT_EQ(keyword->Superview(), loaded->ContentView());
  EXPECT_TRUE(loaded->BecomeFirstResponder());
  // The window records the cell as its first responder.
  EXPECT_EQ(ui.Window()->FirstResponder(), loaded.get());
}

}  // namespace
