// Lists in the drawer's centre: a vertical drag scrolls the list, a sideways swipe moves the
// drawer, and a leftward swipe on a list that deletes rows deletes instead.

#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewSource.h"
#include "tests/drawer/DrawerFixture.h"

namespace drawertest {
namespace {

// A source of 30 rows, each a fresh default cell, whose rows can be edited only while `deletes` is
// true; the tests flip it to turn the same table from a plain list into one that deletes.
class Rows : public ui::TableViewSource {
 public:
  bool deletes = false;
  int RowsInSection(ui::TableView&, int) override { return 30; }
  std::shared_ptr<ui::TableViewCell> GetCell(ui::TableView&, const ui::IndexPath&) override {
    return ui::View::Create<ui::TableViewCell>(ui::TableViewCellStyle::Default, u"row");
  }
  bool CanEditRow(ui::TableView&, const ui::IndexPath&) override { return deletes; }
};

class DrawerScrollingTest : public DrawerFixture {
 protected:
  void SetUp() override {
    // The table takes the centre's whole bounds, so every drag below starts on it.
    table = ui::View::Create<ui::TableView>(center->View()->Bounds());
    center->View()->AddSubview(table);
    table->SetSource(rows);
    table->ReloadData();
    Show();
  }
  // Eight moves 1/60 s apart cover the distance in equal steps (dy -160 gives -20 per step), then
  // the finger rests 0.2 s before it lifts.
  void Drag(ui::Point from, double dx, double dy) {
    ui.TouchDown(from);
    for (int i = 1; i <= 8; ++i) {
      ui.Advance(1.0 / 60);
      ui.TouchMove(ui::Point{from.x + dx * i / 8, from.y + dy * i / 8});
    }
    ui.Advance(0.2);
    ui.TouchUp(ui::Point{from.x + dx, from.y + dy});
  }

  std::shared_ptr<ui::TableView> table;
  std::shared_ptr<Rows> rows = std::make_shared<Rows>();
};

TEST_F(DrawerScrollingTest, VerticalDragScrollsTheListSidewaysSwipeMovesTheDrawer) {
  Drag({160, 300}, 0, -160);
  EXPECT_GT(table->ContentOffset().y, 100);
  EXPECT_EQ(X(), 0);
  // Kept to show that the sideways swipe below leaves the list's scroll where it was.
  const double offset = table->ContentOffset().y;
  Drag({60, 300}, 200, 0);
  EXPECT_GT(X(), 0);
  EXPECT_EQ(table->ContentOffset().y, offset);
}

TEST_F(DrawerScrollingTest, LeftwardSwipeDeletesOnlyOnAListThatDeletes) {
  Drag({300, 300}, -200, 0);
  EXPECT_LT(X(), 0) << "the result list: the drawer moves";
  // Closes the drawer again so that the second swipe starts from the same place as the first.
  Place(0);
  rows->deletes = true;
  Drag({300, 300}, -200, 0);
  EXPECT_EQ(X(), 0) << "the favourites list: the row's swipe wins";
  bool shown = false;
  for (const auto& cell : table->VisibleCells()) shown = shown || cell->ShowingDeleteConfirmation();
  EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace drawertest
