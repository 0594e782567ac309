// Action sheets from a toolbar and from a tab bar, the key window after one closes, sheets and
// alerts restyled by a subclass before they are sized, and an alert's clicked event.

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

class SheetRecorder : public ui::ActionSheetDelegate {
 public:
  explicit SheetRecorder(std::vector<std::string>& heard) : heard_(heard) {}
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
    sheet->SetDelegate(std::make_shared<SheetRecorder>(heard));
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

// The share sheet's way: its labels and buttons converted, and its title in a larger font that
// needs more lines, once they are made.
class RestylingSheet : public ui::ActionSheet {
 protected:
  void RestyleSubviews() override {
    for (const auto& sub : Subviews()) {
      if (typeid(*sub) == typeid(ui::Button)) {
        auto& button = static_cast<ui::Button&>(*sub);
        button.SetTitle(u"[" + button.TitleLabel()->Text() + u"]", ui::ControlStates::Normal);
      } else if (typeid(*sub) == typeid(ui::Label)) {
        auto& label = static_cast<ui::Label&>(*sub);
        label.SetText(u"[" + label.Text() + u"]");
        label.SetFont(ui::Font::System(30));
      }
    }
  }
};

class RestylingAlert : public ui::AlertView {
 public:
  RestylingAlert() : ui::AlertView(std::nullopt, u"a message of a few words", nullptr, u"OK", {}) {}

 protected:
  void RestyleSubviews() override {
    for (const auto& sub : Subviews()) {
      if (typeid(*sub) == typeid(ui::Label)) static_cast<ui::Label&>(*sub).SetFont(ui::Font::System(40));
    }
  }
};

// Sampled frame by frame as the screen shows it, the restyled sheet keeps the height that its
// lines need from the first frame of its slide to the last, and ends at the bottom of the screen.
TEST_F(SheetTest, ARestyledSheetSlidesInAtTheHeightOfItsRestyledTexts) {
  auto sheet = ui::View::Create<RestylingSheet>();
  sheet->SetTitle(u"a title of a few words");
  sheet->AddButtonWithTitle(u"Copy");
  sheet->AddButtonWithTitle(u"Cancel");
  sheet->SetCancelButtonIndex(1);
  sheet->ShowFromTabBar(*ui::View::Create<ui::TabBar>());
  std::vector<ui::Rect> frames;
  constexpr double kStep = 0.02;
  for (double t = 0; t < ui::ActionSheet::kSlideDuration + 2 * kStep; t += kStep) {
    ui.Display();
    frames.push_back(sheet->PresentationFrame(ui.Now()));
    ui.Advance(kStep);
  }
  ui.Display();
  const ui::Rect final = sheet->Frame();
  const auto& title = *sheet->TitleLabel();
  EXPECT_GE(title.Frame().Height(), title.SizeThatFits({title.Frame().Width(), 0}).height);
  EXPECT_GT(title.SizeThatFits({title.Frame().Width(), 0}).height, 40);  // more than one line
  // Just as tall as its lines: as much room below the cancel button (the last) as above the title.
  EXPECT_NEAR(final.Height() - sheet->ButtonAtIndex(1)->Frame().MaxY(), title.Frame().MinY(), 1.5);
  EXPECT_EQ(final.MaxY(), 568);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(frames[i].Height(), final.Height());
    if (i > 0) {
      EXPECT_LE(frames[i].MinY(), frames[i - 1].MinY());
    }
  }
  EXPECT_GT(frames.front().MinY(), final.MinY());
  EXPECT_EQ(frames.back(), final);
  // Restyled once however often it is drawn; a new title while shown is made and restyled anew.
  EXPECT_EQ(title.Text(), u"[a title of a few words]");
  EXPECT_EQ(sheet->ButtonAtIndex(0)->TitleLabel()->Text(), u"[Copy]");
  sheet->SetTitle(u"a title of more words than the first one had");
  ui.Display();
  EXPECT_EQ(sheet->TitleLabel()->Text(), u"[a title of more words than the first one had]");
  EXPECT_GT(sheet->Frame().Height(), final.Height());
  EXPECT_EQ(sheet->Frame().MaxY(), 568);
  sheet->DismissWithClickedButtonIndex(0, false);
}

// An alert is sized for its restyled message when it is shown; drawing it changes nothing.
TEST_F(SheetTest, ARestyledAlertIsShownAtTheSizeOfItsRestyledTexts) {
  auto alert = ui::View::Create<RestylingAlert>();
  alert->Show();
  const ui::Rect shown = alert->Frame();
  const ui::Label* message = nullptr;
  for (const auto& sub : alert->Subviews()) {
    if (typeid(*sub) == typeid(ui::Label)) message = static_cast<const ui::Label*>(sub.get());
  }
  ASSERT_NE(message, nullptr);
  const double lines = message->SizeThatFits({message->Frame().Width(), 0}).height;
  EXPECT_GT(lines, 2 * 40);
  EXPECT_GE(message->Frame().Height(), lines);
  EXPECT_LE(alert->ButtonAtIndex(0)->Frame().MaxY(), shown.Height());
  ui.Display();
  EXPECT_EQ(alert->Frame(), shown);
  alert->DismissWithClickedButtonIndex(0, false);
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
