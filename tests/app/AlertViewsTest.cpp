// The alerts: the simple one's single cancel button and converted message, its restyling that
// only sets fonts; the fatal one's restyling that shapes its texts, and its button that ends the
// application; every alert and sheet holds every line of its restyled texts.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/views/FatalErrorAlertView.h"
#include "app/views/FatalErrorAlertViewDelegate.h"
#include "app/screens/TranslationViewController.h"
#include "app/views/SimpleAlertView.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Renderer.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ControlState.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toolbar.h"
#include "script/ScriptConverter.h"
#include "script/TextUtil.h"
#include "tests/app/AppFixture.h"
#include "tests/app/LayoutCheck.h"
#include "tests/app/TestOutput.h"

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

TEST_F(AlertViewsTest, ASimpleAlertOnlyChangesFontsWhenShown) {
  const auto alert = ui::View::Create<SimpleAlertView>(u"سالام");
  alert->SetMessage(plain);
  const std::u16string buttonTitle = alert->ButtonTitleAtIndex(0);
  alert->Show();
  EXPECT_EQ(MessageLabel(*alert).Text(), plain);
  EXPECT_EQ(MessageLabel(*alert).Font(), appFont);
  EXPECT_EQ(alert->ButtonAtIndex(0)->TitleForState(ui::ControlStates::Normal), buttonTitle);
  EXPECT_EQ(alert->ButtonAtIndex(0)->TitleLabel()->Font(), appFont);
}

TEST_F(AlertViewsTest, TheFatalAlertShapesItsTextsWhenShown) {
  const auto alert = ui::View::Create<FatalErrorAlertView>();
  EXPECT_FALSE(alert->Title().has_value());
  EXPECT_EQ(alert->Message(), TextUtil::Localize(Texts::FatalMessage));
  ASSERT_EQ(alert->NumberOfButtons(), 1);
  EXPECT_EQ(alert->CancelButtonIndex(), -1);
  alert->SetMessage(plain);
  alert->AddButtonWithTitle(plain);
  alert->Show();
  const std::u16string shaped = Globals::Converter().ShapeArabic(plain);
  ASSERT_NE(shaped, plain);
  EXPECT_EQ(alert->Message(), plain);  // what is shown is shaped, what was given stays
  EXPECT_EQ(MessageLabel(*alert).Text(), shaped);
  EXPECT_EQ(MessageLabel(*alert).Font(), appFont);
  EXPECT_EQ(alert->ButtonAtIndex(1)->TitleForState(ui::ControlStates::Normal), shaped);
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

// The application's fonts replace the toolkit's before the alert measures its texts; the shaped
// fatal message is wider still. The share sheet gets a title of three lines
// from a long word.
TEST_F(AlertViewsTest, EveryLineOfTheTextsShowsAndTheAlertGrowsToHoldThem) {
  render::FontLibrary::RegisterAppFont(UYDICT_APP_FONT_PATH);
  render::Renderer::InstallTextMeasurement();
  Globals::SetScriptMode(1);
  struct Case {
    const char* name;
    std::shared_ptr<ui::View> shown;
  };
  const Case cases[] = {
      {"feedback note", ui::View::Create<SimpleAlertView>(Texts::FeedbackNote)},
      {"cannot send", ui::View::Create<SimpleAlertView>(Texts::ShareCannotSendMessage)},
      {"fatal", ui::View::Create<FatalErrorAlertView>()},
      {"share sheet", ui::View::Create<TranslationViewController::MyActionSheet>(
                          u"ئۇيغۇرچە-ئىنگلىزچە دۆلەت ۋە رايون ناملىرى ئۇيغۇرچە-ئىنگلىزچە دۆلەت ۋە رايون ناملىرى "
                          u"ئۇيغۇرچە-ئىنگلىزچە دۆلەت ۋە رايون ناملىرى")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* alert = dynamic_cast<ui::AlertView*>(c.shown.get());
    auto* sheet = dynamic_cast<ui::ActionSheet*>(c.shown.get());
    alert ? alert->Show() : sheet->ShowFromToolbar(*ui::View::Create<ui::Toolbar>());
    ui.Advance(1);
    ui.Display();
    for (const auto& fault : testing::LayoutFaults(c.name, {})) ADD_FAILURE() << fault;
    render::Renderer::WriteScreenPng(testing::OutputFolder() / (std::string("Alert-") + c.name + ".png"), 2);
    alert ? alert->DismissWithClickedButtonIndex(0, false) : sheet->DismissWithClickedButtonIndex(0, false);
  }
}

}  // namespace
}  // namespace uydict
