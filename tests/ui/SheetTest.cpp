// Action sheets from a toolbar and from a tab bar, the key window after one closes, and an
// alert's clicked event.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/ui/ActionSheet.h"
#include "platform/ui/ActionSheetDelegate.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Window.h"
#include "tests/ui/harness/UiHarness.h"

namespace {

class Recorder : public ui::ActionSheetDelegate {
 public:
  explicit Recorder(std::vector<std::string>& heard) : heard_(heard) {}
  void Clicked(ui::ActionSheet& sheet, int index) override {
    heard_.push_back("delegate " + std::to_string(index) + (sheet.Visible() ? " shown" : " gone"));
  }

 private:
  std::vector<std::string>& heard_;
};

class SheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui.Window()->MakeKeyAndVisible();
    ui.Pump();
  }
  void TapCentre(const ui::View& view) {
    const ui::Rect frame = uitest::UiHarness::FrameInWindow(view);
    ui.Tap({frame.MidX(), frame.MidY()});
  }

  static bool Red(const std::optional<ui::Color>& c) {
    return c && c->red > 0.9 && c->green < 0.3 && c->blue < 0.3;
  }

  uitest::UiHarness ui;
  std::vector<std::string> heard;
};

TEST_F(SheetTest, ASheetFromEitherBarTellsTheDelegateThenGoes) {
  auto toolbar = ui::View::Create<ui::Toolbar>(ui::Rect(0, 524, 320, 44));
  auto tabBar = ui::View::Create<ui::TabBar>(ui::Rect(0, 519, 320, 49));
  for (const bool fromToolbar : {true, false}) {
    SCOPED_TRACE(fromToolbar ? "toolbar" : "tab bar");
    heard.clear();
    auto sheet = ui::View::Create<ui::ActionSheet>();
    sheet->SetTitle(u"Clear all?");
    EXPECT_EQ(sheet->AddButtonWithTitle(u"Clear"), 0);
    EXPECT_EQ(sheet->AddButtonWithTitle(u"Cancel"), 1);
    sheet->SetDestructiveButtonIndex(0);
    sheet->SetCancelButtonIndex(1);
    sheet->SetDelegate(std::make_shared<Recorder>(heard));
    sheet->Clicked().Add([this](ui::ActionSheet& s, int index) {
      heard.push_back("event " + std::to_string(index) + (s.Visible() ? " shown" : " gone"));
    });
    if (fromToolbar) {
      sheet->ShowFromToolbar(*toolbar);
    } else {
      sheet->ShowFromTabBar(*tabBar);
    }
    ui.Advance(ui::ActionSheet::kSlideDuration);
    ASSERT_TRUE(sheet->Visible());
    EXPECT_EQ(sheet->Window()->WindowLevel(), ui::Window::kLevelAlert);
    EXPECT_EQ(sheet->Frame().MaxY(), 568);
    // The title and the buttons are direct subviews of exactly the toolkit's classes.
    int labels = 0;
    int buttons = 0;
    for (const auto& sub : sheet->Subviews()) {
      labels += typeid(*sub) == typeid(ui::Label) ? 1 : 0;
      buttons += typeid(*sub) == typeid(ui::Button) ? 1 : 0;
    }
    EXPECT_EQ(labels, 1);
    EXPECT_EQ(buttons, 2);
    // The cancel button lies below the others; the destructive one is red, the other not.
    EXPECT_GT(sheet->ButtonAtIndex(1)->Frame().MinY(), sheet->ButtonAtIndex(0)->Frame().MaxY());
    EXPECT_TRUE(Red(sheet->ButtonAtIndex(0)->TitleColorForState(ui::ControlStates::Normal)));
    EXPECT_FALSE(Red(sheet->ButtonAtIndex(1)->TitleColorForState(ui::ControlStates::Normal)));

    TapCentre(*sheet->ButtonAtIndex(fromToolbar ? 0 : 1));
    const std::string index = fromToolbar ? "0" : "1";
    EXPECT_EQ(heard, (std::vector<std::string>{"delegate " + index + " shown", "event " + index + " shown"}));
    EXPECT_FALSE(sheet->Visible());
    EXPECT_EQ(sheet->Superview(), nullptr);
  }
}

TEST_F(SheetTest, ShownSheetsAreRecordedWithoutBeingKeptAlive) {
  ui.App().SetRecording(false);  // the harness records; the application alone holds nothing
  std::weak_ptr<ui::ActionSheet> weak;
  {
    auto sheet = ui::View::Create<ui::ActionSheet>();
    sheet->AddButtonWithTitle(u"OK");
    sheet->ShowFromToolbar(*ui::View::Create<ui::Toolbar>());
    weak = sheet;
    EXPECT_EQ(ui.App().VisibleSheets(), std::vector<std::shared_ptr<ui::ActionSheet>>{sheet});
    EXPECT_TRUE(sheet->Window()->IsKeyWindow());
    TapCentre(*sheet->ButtonAtIndex(0));
  }
  ui.Advance(1);
  EXPECT_TRUE(weak.expired());
  EXPECT_TRUE(ui.App().VisibleSheets().empty());
  EXPECT_TRUE(ui.Window()->IsKeyWindow());
}

TEST_F(SheetTest, AClosedSheetGivesTheKeyBackToTheLastKeyWindowStillShown) {
  for (const bool hidden : {true, false}) {
    SCOPED_TRACE(hidden ? "the other window hidden meanwhile" : "the other window still shown");
    auto other = ui::View::Create<ui::Window>(ui::Rect(0, 0, 320, 568));
    other->MakeKeyAndVisible();
    auto sheet = ui::View::Create<ui::ActionSheet>();
    sheet->AddButtonWithTitle(u"OK");
    sheet->ShowFromToolbar(*ui::View::Create<ui::Toolbar>());
    ui.Advance(ui::ActionSheet::kSlideDuration);
    ASSERT_TRUE(sheet->Window()->IsKeyWindow());
    other->SetHidden(hidden);
    TapCentre(*sheet->ButtonAtIndex(0));
    EXPECT_FALSE(sheet->Visible());
    EXPECT_EQ(ui.App().KeyWindow().get(), hidden ? ui.Window().get() : other.get());
    other->SetHidden(true);
    ui.Window()->MakeKeyAndVisible();
  }
}

// The share sheet's way: Draw converts the texts of its direct labels and buttons.
class ConvertingSheet : public ui::ActionSheet {
 public:
  int draws = 0;
  void Draw(const ui::Rect& rect) override {
    ++draws;
    for (const auto& sub : Subviews()) {
      if (typeid(*sub) == typeid(ui::Button)) {
        auto& button = static_cast<ui::Button&>(*sub);
        button.SetTitle(u"[" + button.TitleLabel()->Text() + u"]", ui::ControlStates::Normal);
      } else if (typeid(*sub) == typeid(ui::Label)) {
        auto& label = static_cast<ui::Label&>(*sub);
        label.SetText(u"[" + label.Text() + u"]");
      }
    }
    ui::ActionSheet::Draw(rect);
  }
};

TEST_F(SheetTest, ADrawOverrideConvertsTheTextsOncePerDisplay) {
  auto sheet = ui::View::Create<ConvertingSheet>();
  sheet->SetTitle(u"word");
  sheet->AddButtonWithTitle(u"Copy");
  sheet->ShowFromTabBar(*ui::View::Create<ui::TabBar>());
  ui.Display();
  ui.Display();
  EXPECT_EQ(sheet->draws, 1);
  EXPECT_EQ(sheet->TitleLabel()->Text(), u"[word]");
  EXPECT_EQ(sheet->ButtonAtIndex(0)->TitleLabel()->Text(), u"[Copy]");
  sheet->DismissWithClickedButtonIndex(0, false);
}

TEST_F(SheetTest, AnAlertWithoutDelegateTellsItsClickedEventAttachedAfterShowing) {
  auto alert = std::make_shared<ui::AlertView>(u"Clear?", u"All the text goes.", nullptr, u"No",
                                               std::vector<std::u16string>{u"Yes"});
  alert->Show();
  std::vector<int> indexes;
  alert->Clicked().Add([&](ui::AlertView&, int index) { indexes.push_back(index); });
  ui.TapAlertButton(*alert, 1);
  EXPECT_EQ(indexes, std::vector<int>{1});
  EXPECT_FALSE(alert->Visible());
}

}  // namespace
