// The result cells made in code as their interface files make them: three labels in the
// content view, reached through the outlets and the setters.

#include <gtest/gtest.h>

#include <memory>

#include "app/views/CandidateCell.h"
#include "app/views/CandidateCellRTL.h"
#include "platform/ui/Label.h"
#include "tests/app/AppFixture.h"

namespace uydict {
namespace {

class CandidateCellTest : public testing::AppFixture {};

template <typename Cell>
void CheckSetters(Cell& cell) {
  const ui::Font font = ui::Font::Named(u"Uydict Text", 18);
  cell.SetKeyword(u"kitab");
  cell.SetPronounce(u"[ki'tab]");
  cell.SetMeaning(u"book");
  cell.SetKeywordAlignment(ui::TextAlignment::Center);
  cell.SetMeaningAlignment(ui::TextAlignment::Justified);
  cell.SetKeywordFont(font);
  cell.SetMeaningFont(font.WithSize(12));
  cell.SetPronounceFont(font.WithSize(10));
  cell.SetPronounceHidden(true);
  EXPECT_EQ(cell.labelKeyword->Text(), u"kitab");
  EXPECT_EQ(cell.labelPronounce->Text(), u"[ki'tab]");
  EXPECT_EQ(cell.labelMeaning->Text(), u"book");
  EXPECT_EQ(cell.labelKeyword->TextAlignment(), ui::TextAlignment::Center);
  EXPECT_EQ(cell.labelMeaning->TextAlignment(), ui::TextAlignment::Justified);
  EXPECT_EQ(cell.labelKeyword->Font(), font);
  EXPECT_EQ(cell.labelMeaning->Font(), font.WithSize(12));
  EXPECT_EQ(cell.labelPronounce->Font(), font.WithSize(10));
  EXPECT_TRUE(cell.labelPronounce->Hidden());
  EXPECT_FALSE(cell.labelKeyword->Hidden());
  cell.ReleaseDesignerOutlets();
  EXPECT_EQ(cell.labelKeyword, nullptr);
  EXPECT_TRUE(cell.ContentView()->Subviews().empty());
}

TEST_F(CandidateCellTest, BothDirectionsHaveTheirLabelsAndSetters) {
  const auto cell = CandidateCell::Create();
  EXPECT_EQ(cell->ReuseIdentifier(), Texts::CandidateCellLayout);
  EXPECT_EQ(cell->labelKeyword->TextAlignment(), ui::TextAlignment::Left);
  EXPECT_EQ(cell->ContentView()->Subviews().size(), 3u);
  CheckSetters(*cell);

  const auto rtl = CandidateCellRTL::Create();
  EXPECT_EQ(rtl->ReuseIdentifier(), Texts::CandidateCellRTLLayout);
  EXPECT_EQ(rtl->labelKeyword->TextAlignment(), ui::TextAlignment::Right);
  // Distinct classes: a table's reuse check tells one direction from the other.
  EXPECT_EQ(dynamic_cast<CandidateCell*>(static_cast<ui::TableViewCell*>(rtl.get())), nullptr);
  CheckSetters(*rtl);
}

}  // namespace
}  // namespace uydict
