// Pictures of the table's parts, painted from plain views, labels and image views: header views,
// separators and a selected row; value-1 cells with the chevron; the editing controls; the
// scroll indicator during a drag. Written to the tests' output folder for a look by eye.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewSource.h"
#include "platform/ui/ViewController.h"
#include "tests/render/PaintFixture.h"

namespace rendertest {
namespace {

using ui::IndexPath;

// Rows is the table's source; each test sets its three public fields before ReloadData, and every
// GetCell call builds a new cell from their current values.
class Rows : public ui::TableViewSource {
 public:
  ui::TableViewCellStyle style = ui::TableViewCellStyle::Default;
  int sections = 2;
  int rows = 6;
  int NumberOfSections(ui::TableView&) override { return sections; }
  int RowsInSection(ui::TableView&, int) override { return rows; }
  std::shared_ptr<ui::TableViewCell> GetCell(ui::TableView&, const IndexPath& path) override {
    auto cell = ui::View::Create<ui::TableViewCell>(style, u"row");
    // The row number is one character counted up from '1', so it reads as a digit only for rows 0
    // to 8; a 20-row table gets other characters below those.
    cell->TextLabel()->SetText(u"Row " + std::u16string(1, static_cast<char16_t>(u'1' + path.Row())));
    // Only cell styles that give a detail label get the date text; with the Default style this
    // step is skipped.
    if (auto detail = cell->DetailTextLabel()) detail->SetText(u"2024-05-0" + std::u16string(1, static_cast<char16_t>(u'1' + path.Row())));
    if (style == ui::TableViewCellStyle::Value1) cell->SetAccessory(ui::TableViewCellAccessory::DisclosureIndicator);
    return cell;
  }
  std::shared_ptr<ui::View> GetViewForHeader(ui::TableView&, int section) override {
    // With one section no header view is returned, so the rows start at the table's top and the
    // editing test's coordinates count from y 0.
    if (sections == 1) return nullptr;
    auto view = ui::View::Create(ui::Rect(0, 0, 320, 30));
    view->SetBackgroundColor(ui::Color::Rgba(0.25, 0.45, 0.7));
    auto label = ui::View::Create<ui::Label>(ui::Rect(16, 0, 284, 30));
    label->SetText(section == 0 ? u"First group" : u"Second group");
    label->SetTextColor(ui::Color::WhiteColor());
    label->SetBackgroundColor(ui::Color::Clear());
    view->AddSubview(label);
    return view;
  }
  // Every row can be edited, so editing mode gives each row a delete control.
  bool CanEditRow(ui::TableView&, const IndexPath&) override { return true; }
};

class TablePaintTest : public PaintFixture {
 protected:
  void SetUp() override {
    controller_ = std::make_shared<ui::ViewController>();
    ui_.Show(controller_);
    // The table is 320 by 300 points with 30-point headers, and the tests' pixel coordinates rely
    // on these sizes.
    table_ = ui::View::Create<ui::TableView>(ui::Rect(0, 0, 320, 300));
    table_->SetSectionHeaderHeight(30);
    controller_->View()->AddSubview(table_);
    table_->SetSource(rows_);
  }
  // The picture is written at scale 2 and then read back, so each check looks at the file as
  // written.
  render::Bitmap Picture(const std::string& name) {
    const std::filesystem::path folder = UYDICT_TEST_OUTPUT;
    std::filesystem::create_directories(folder);
    render::Renderer::WriteViewPng(*table_, folder / (name + ".png"), 2);
    return render::Bitmap::ReadPng(folder / (name + ".png"), 2);
  }

  std::shared_ptr<ui::ViewController> controller_;
  std::shared_ptr<ui::TableView> table_;
  std::shared_ptr<Rows> rows_ = std::make_shared<Rows>();
};

TEST_F(TablePaintTest, HeadersSeparatorsAndASelectedRow) {
  table_->ReloadData();
  table_->SelectRow(IndexPath::FromRowSection(1, 0), false, ui::TableViewScrollPosition::None);
  const auto picture = Picture("table-headers-selection");
  EXPECT_TRUE(At(picture, 300, 15).Near(Rgba{0.25, 0.45, 0.7, 1})) << "the header view";
  // The header takes 30 points and row 0 takes 44, so y 96 is the middle of row 1, the selected
  // row.
  EXPECT_TRUE(At(picture, 300, 30 + 44 + 22).Near(Rgba{0.85, 0.85, 0.85, 1})) << "the selected row";
  EXPECT_TRUE(At(picture, 300, 30 + 22).Near(kWhite)) << "a plain row";
  // A quarter point above row 1's top falls on the separator at the bottom of row 0.
  EXPECT_FALSE(At(picture, 300, 30 + 44 - 0.25).Near(kWhite)) << "a separator";
}

TEST_F(TablePaintTest, ValueOneCellsWithDisclosure) {
  rows_->style = ui::TableViewCellStyle::Value1;
  rows_->sections = 1;
  table_->ReloadData();
  const auto picture = Picture("table-value1-disclosure");
  const auto cell = table_->CellForRow(IndexPath::FromRowSection(0, 0));
  const ui::Rect chevron = cell->AccessoryView()->Frame();
  bool ink = false;
  // The scan moves in half-point steps, one pixel at scale 2, across the chevron's frame at its
  // middle height; any pixel that is not white counts as ink.
  for (double x = chevron.X(); x < chevron.MaxX(); x += 0.5) ink = ink || !At(picture, x, chevron.MidY()).Near(kWhite);
  EXPECT_TRUE(ink) << "the chevron shows";
}

TEST_F(TablePaintTest, EditingControls) {
  rows_->sections = 1;
  table_->ReloadData();
  table_->SetEditing(true, false);
  // With no header, y 66 is the middle of the second row.
  ui_.Tap(ui::Point{19, 44 + 22});  // the second row's delete control
  ui_.Advance(1);
  const auto picture = Picture("table-editing");
  // The first row's delete control is checked at (11, 22); the red button is checked at the right
  // end of the tapped second row.
  EXPECT_TRUE(At(picture, 8 + 3, 22).Near(Rgba{1, 0.23, 0.19, 1}, 0.03)) << "the delete control";
  EXPECT_TRUE(At(picture, 320 - 5, 44 + 5).Near(Rgba{1, 0.23, 0.19, 1}, 0.03)) << "the button";
}

TEST_F(TablePaintTest, ScrollIndicatorDuringADrag) {
  rows_->sections = 1;
  rows_->rows = 20;
  table_->ReloadData();
  ui_.TouchDown({160, 250});
  // Six moves of 10 points each, one frame apart, drag the content up 60 points; the finger stays
  // down until after the picture is taken.
  for (int i = 1; i <= 6; ++i) {
    ui_.Advance(1.0 / 60);
    ui_.TouchMove({160, 250 - 10.0 * i});
  }
  const auto picture = Picture("table-scroll-indicator");
  const ui::Rect indicator = table_->VerticalScrollIndicator()->Frame();
  // Subtracting the content offset moves the indicator's frame from content coordinates to the
  // table's visible area.
  EXPECT_FALSE(At(picture, indicator.MidX(), indicator.MidY() - table_->ContentOffset().y).Near(kWhite));
  ui_.TouchUp({160, 190});
}

}  // namespace
}  // namespace rendertest
