// The alerts: the simple one's single cancel button and converted message, its Draw that only
// sets fonts; the fatal one's Draw that shapes its texts, and its button that ends the
// application.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/views/FatalErrorAlertView.h"
#include "app/views/FatalErrorAlertViewDelegate.h"
#include "app/views/SimpleAlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ControlState.h"
#include "platform/ui/Label.h"
#include "script/ScriptConverter.h"
#include "script/TextUtil.h"
#include "tests/app/AppFixture.h"

namespace uydict {
namespace {

class AlertViewsTest : public testing::AppFixture {
 protected:
  // The alert's only label, its message.
  static ui::Label& MessageLabel(const ui::AlertView& alert) {
    for (const auto& view : alert.Subviews()) {
      if (auto* label = dynamic_cast<ui::Label*>(view.get())) return *label;
    }
    throw std::logic_error("no message label");
  }

  const ui::Font appFont = ui::Font::Named(u"Uydict Text", 17);
  const std::u16string plain = u"بالا";
};

TEST_F(AlertViewsTest, ASimpleAlertHasOneCancelButtonAndAConvertedMessage) {
  const auto alert = ui::View::Create<SimpleAlertView>(u"سالام");
  EXPECT_FALSE(alert->Title().has_value());
  EXPECT_EQ(alert->Message(), TextUtil::Localize(u"سالام"));
  ASSERT_EQ(alert->NumberOfButtons(), 1);
  EXPECT_EQ(alert->CancelButtonIndex(), 0);
  EXPECT_EQ(alert->ButtonTitleAtIndex(0), TextUtil::Localize(Texts::OkButton));
}

TEST_F(AlertViewsTest, ASimpleAlertOnlyChangesFontsWhenDrawn) {
  const auto alert = ui::View::Create<SimpleAlertView>(u"سالام");
  alert->SetMessage(plain);
  alert->Show();
  const std::u16string buttonTitle = *alert->ButtonAtIndex(0)->TitleForState(ui::ControlStates::Normal);
  ui.Display();
  EXPECT_EQ(MessageLabel(*alert).Text(), plain);
  EXPECT_EQ(MessageLabel(*alert).Font(), appFont);
  EXPECT_EQ(alert->ButtonAtIndex(0)->TitleForState(ui::ControlStates::Normal), buttonTitle);
  EXPECT_EQ(alert->ButtonAtIndex(0)->TitleLabel()->Font(), appFont);
}

TEST_F(AlertViewsTest, TheFatalAlertShapesItsTextsWhenDrawn) {
  const auto alert = ui::View::Create<FatalErrorAlertView>();
  EXPECT_FALSE(alert->Title().has_value());
  EXPECT_EQ(alert->Message(), TextUtil::Localize(Texts::FatalMessage));
  ASSERT_EQ(alert->NumberOfButtons(), 1);
  EXPECT_EQ(alert->CancelButtonIndex(), -1);
  alert->SetMessage(plain);
  alert->Show();
  alert->ButtonAtIndex(0)->SetTitle(plain, ui::ControlStates::Normal);
  EXPECT_EQ(MessageLabel(*alert).Text(), plain);  // nothing is shaped before the display pass

  ui.Display();
  const std::u16string shaped = Globals::Converter().ShapeArabic(plain);
  ASSERT_NE(shaped, plain);
  EXPECT_EQ(MessageLabel(*alert).Text(), shaped);
  EXPECT_EQ(MessageLabel(*alert).Font(), appFont);
  EXPECT_EQ(alert->ButtonAtIndex(0)->TitleForState(ui::ControlStates::Normal), shaped);
  EXPECT_EQ(alert->ButtonAtIndex(0)->TitleLabel()->Font(), appFont);
}

TEST_F(AlertViewsTest, TheFatalAlertsButtonEndsTheApplication) {
  const auto alert = ui::View::Create<FatalErrorAlertView>();
  alert->SetDelegate(std::make_shared<FatalErrorAlertViewDelegate>());
  alert->Show();
  ui.Display();
  // Any other index does nothing.
  alert->Delegate()->Clicked(*alert, 1);
  ui.Pump();
  EXPECT_FALSE(ui.TerminationRequested());

  ui.TapAlertButton(*alert, 0);
  ui.Pump();
  EXPECT_TRUE(ui.TerminationRequested());
}

}  // namespace
}  // namespace uydict
