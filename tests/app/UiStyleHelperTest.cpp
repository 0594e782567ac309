// Toolbar titles converted for display: the font only in the shaped mode, colours kept.

#include <gtest/gtest.h>

#include <memory>

#include "app/views/UiStyleHelper.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ControlState.h"
#include "platform/ui/Toolbar.h"
#include "script/TextUtil.h"
#include "tests/app/AppFixture.h"

namespace uydict {
namespace {

// Uses the application fixture, which provides MakeFonts and the global script mode.
class UiStyleHelperTest : public testing::AppFixture {};

TEST_F(UiStyleHelperTest, BarItemTitlesAreConvertedAndTakeTheLabelFontWhenShaped) {
  MakeFonts();
  const ui::Color red = ui::Color::Rgba(1, 0, 0);
  // Each mode runs on fresh items and a fresh toolbar, so results from one pass cannot leak into
  // the other.
  for (const int mode : {1, 2}) {
    SCOPED_TRACE(mode);
    Globals::SetScriptMode(mode);
    auto titled = std::make_shared<ui::BarButtonItem>(u"ساقلا", ui::BarButtonItemStyle::Plain);
    // Only the colour is set and the font is left empty, to see whether conversion adds a font and
    // keeps the colour.
    titled->SetTitleTextAttributes({std::nullopt, red}, ui::ControlStates::Normal);
    auto untitled = std::make_shared<ui::BarButtonItem>(std::nullopt, ui::BarButtonItemStyle::Plain);
    const auto toolbar = ui::View::Create<ui::Toolbar>(ui::Rect(0, 0, 320, 44));
    toolbar->SetItems({titled, untitled});

    UiStyleHelper::ConvertBarItems(*toolbar);

    EXPECT_EQ(titled->Title(), TextUtil::Localize(u"ساقلا"));
    // An item without a title still gets the localized form of the empty text.
    EXPECT_EQ(untitled->Title(), TextUtil::Localize(u""));
    const auto attributes = titled->TitleTextAttributes(ui::ControlStates::Normal);
    ASSERT_TRUE(attributes.has_value());
    EXPECT_EQ(attributes->textColor, red);
    if (mode == 1) {
      EXPECT_EQ(attributes->font, Globals::LabelFont());
      // In mode 1, even the item that had no attributes gains the label font.
      EXPECT_EQ(untitled->TitleTextAttributes(ui::ControlStates::Normal)->font, Globals::LabelFont());
    } else {
      EXPECT_FALSE(attributes->font.has_value());
      // In mode 2, the item that had no attributes is given none.
      EXPECT_FALSE(untitled->TitleTextAttributes(ui::ControlStates::Normal).has_value());
    }
  }
}

}  // namespace
}  // namespace uydict
