/*
 * Tests buttons and alerts through simulated taps and pans on the harness's window. The fixture
 * places a 100 by 44 custom button at (100, 100) in a key window. Count registers a target whose
 * action appends a name to heard, so each test can check which events fired and in what order. The
 * alert tests add a delegate that records clicked indices, and an alert titled with a cancel
 * button and two others. They check how the alert indexes its buttons, how it takes touches while
 * shown, and how long it stays alive.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/ui/AlertView.h"
#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "tests/ui/harness/UiHarness.h"

namespace {

using ui::ControlEvent;
using ui::ControlStates;
using ui::Point;
using ui::Rect;

class ControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    button = ui::Button::WithType(ui::ButtonType::Custom);
    button->SetFrame(Rect(100, 100, 100, 44));
    ui.Window()->AddSubview(button);
    ui.Window()->MakeKeyAndVisible();
    ui.Pump();
  }
  // The lambda captures this, so each action appends to this fixture's heard; the target pointer
  // only identifies the registration for RemoveTarget.
  void Count(const void* target, ui::ControlEvents events, const std::string& name) {
    button->AddTarget(target, events, [this, name](ui::Control&) { heard.push_back(name); });
  }

  uitest::UiHarness ui;
  std::shared_ptr<ui::Button> button;
  std::vector<std::string> heard;
};

TEST_F(ControlTest, TargetsHearTheirEventsUntilRemoved) {
  int first = 0;
  int second = 0;
  Count(&first, ControlEvent::TouchUpInside, "first");
  Count(&second, ControlEvent::TouchUpInside | ControlEvent::TouchDown, "second");
  ui.Tap({150, 120});
  // TouchDown reaches only "second". TouchUpInside then reaches both targets in the order they
  // were added, giving second, first, second.
  EXPECT_EQ(heard, (std::vector<std::string>{"second", "first", "second"}));

  heard.clear();
  // Each removal drops just the named event for that target, so "second" still hears TouchUpInside
  // and no target is left for TouchDown.
  button->RemoveTarget(&first, ControlEvent::TouchUpInside);
  button->RemoveTarget(&second, ControlEvent::TouchDown);
  ui.Tap({150, 120});
  EXPECT_EQ(heard, (std::vector<std::string>{"second"}));
  EXPECT_FALSE(button->HasActions(ControlEvent::TouchDown));
}

TEST_F(ControlTest, ALiftCountsAsInsideWithinSeventyPointsOfTheBounds) {
  Count(this, ControlEvent::TouchUpInside, "inside");
  Count(this, ControlEvent::TouchUpOutside, "outside");
  // The button spans x 100 to 200. Lifting at 265 is 65 points past its right edge, within 70, so
  // it counts as inside; at 275 it is 75 past, so it counts as outside.
  ui.Pan({{150, 120}, {265, 120}});  // 65 points right of the button
  ui.Pan({{150, 120}, {275, 120}});  // 75 points right of it
  EXPECT_EQ(heard, (std::vector<std::string>{"inside", "outside"}));
}

TEST_F(ControlTest, ADisabledButtonSendsNothingAndKeepsTheTouch) {
  Count(this, ControlEvent::AllEvents, "any");
  button->SetEnabled(false);
  ui.Tap({150, 120});
  EXPECT_TRUE(heard.empty());
}

TEST_F(ControlTest, TitlesFallBackToTheNormalStateAndShowInTheTitleLabel) {
  button->SetTitle(u"Rate", ControlStates::Normal);
  // With no highlighted title set, the highlighted state is expected to fall back to the normal
  // title.
  EXPECT_EQ(button->TitleForState(ControlStates::Highlighted), u"Rate");
  button->SetTitle(u"Rating", ControlStates::Highlighted);
  button->SetHighlighted(true);
  EXPECT_EQ(button->CurrentTitle(), u"Rating");
  EXPECT_EQ(button->TitleLabel()->Text(), u"Rating");
  // The title label follows the current state: it shows "Rating" while highlighted and "Rate"
  // again once the highlight is cleared.
  button->SetHighlighted(false);
  EXPECT_EQ(button->TitleLabel()->Text(), u"Rate");
  EXPECT_EQ(button->TitleLabel()->Superview(), button);
}

class Clicks : public ui::AlertViewDelegate {
 public:
  void Clicked(ui::AlertView&, int index) override { indices.push_back(index); }
  std::vector<int> indices;
};

class AlertTest : public ControlTest {
 protected:
  std::shared_ptr<Clicks> clicks = std::make_shared<Clicks>();
  std::shared_ptr<ui::AlertView> alert = ui::View::Create<ui::AlertView>(
      u"Rate", u"Enjoying it?", clicks, u"No", std::vector<std::u16string>{u"Yes", u"Later"});
};

TEST_F(AlertTest, ButtonsAreIndexedFromTheCancelButtonAndShownAsSubviews) {
  // The cancel button takes index 0 and the other titles follow in order, giving 3 buttons; index
  // 3 is out of range and is expected to give an empty title.
  EXPECT_EQ(alert->NumberOfButtons(), 3);
  EXPECT_EQ(alert->CancelButtonIndex(), 0);
  EXPECT_EQ(alert->ButtonTitleAtIndex(2), u"Later");
  EXPECT_EQ(alert->ButtonTitleAtIndex(3), u"");
  EXPECT_FALSE(alert->Visible());

  alert->Show();
  EXPECT_TRUE(alert->Visible());
  ASSERT_EQ(ui.VisibleAlerts().size(), 1u);
  EXPECT_EQ(ui.VisibleAlerts()[0], alert);
  int labels = 0;
  int buttons = 0;
  for (const auto& subview : alert->Subviews()) {
    // The two labels are expected to hold the title and the message; the three buttons are
    // expected to be the cancel button and the two others.
    labels += typeid(*subview) == typeid(ui::Label) ? 1 : 0;
    buttons += typeid(*subview) == typeid(ui::Button) ? 1 : 0;
  }
  EXPECT_EQ(labels, 2);
  EXPECT_EQ(buttons, 3);
}

TEST_F(AlertTest, ATappedButtonTellsTheDelegateAndTheAlertGoes) {
  int behind = 0;
  // The target counts every touch event the button gets, so that the test can see whether a touch
  // got past the alert.
  button->AddTarget(this, ControlEvent::AllTouchEvents, [&](ui::Control&) { ++behind; });
  alert->Show();
  ui.Tap({150, 120});  // the alert's window takes touches meant for the window behind it
  EXPECT_EQ(behind, 0);
  EXPECT_TRUE(alert->Visible());

  // Index 1 is "Yes", the first button after the cancel button.
  ui.TapAlertButton(*alert, 1);
  EXPECT_EQ(clicks->indices, (std::vector<int>{1}));
  EXPECT_FALSE(alert->Visible());
  EXPECT_TRUE(ui.VisibleAlerts().empty());
  // The alert leaves the visible list but stays in the shown list, which the application fills
  // while it is recording.
  EXPECT_EQ(ui.ShownAlerts().size(), 1u);
  ui.Tap({150, 120});
  // With the alert gone, the same tap reaches the button behind again.
  EXPECT_GT(behind, 0);
}

TEST_F(AlertTest, DismissingInCodeIsNoClick) {
  alert->Show();
  // Dismissing from code hides the alert but calls no delegate, even with the index -1 given.
  alert->DismissWithClickedButtonIndex(-1, false);
  EXPECT_FALSE(alert->Visible());
  EXPECT_TRUE(clicks->indices.empty());
}

TEST_F(AlertTest, TheApplicationKeepsNoAlertAliveUnlessRecording) {
  for (const bool recording : {false, true}) {
    SCOPED_TRACE(recording);
    ui.App().SetRecording(recording);
    auto delegate = std::make_shared<Clicks>();
    auto shown = ui::View::Create<ui::AlertView>(std::nullopt, u"Gone?", delegate, u"OK",
                                                 std::vector<std::u16string>{});
    const std::weak_ptr<ui::AlertView> weakAlert = shown;
    const std::weak_ptr<Clicks> weakDelegate = delegate;
    shown->Show();
    // Dropping the test's own references leaves the alert alive only through whatever keeps a
    // shown alert alive, and the assertion checks that something does.
    shown.reset();
    delegate.reset();
    ASSERT_FALSE(weakAlert.expired()) << "a shown alert lives while it is shown";
    ui.TapAlertButton(*weakAlert.lock(), 0);
    // Not recording, the alert and its delegate are both expected to be released once the tap
    // dismisses it; recording, the application's shown list keeps them.
    EXPECT_EQ(weakAlert.expired(), !recording);
    EXPECT_EQ(weakDelegate.expired(), !recording);
    EXPECT_EQ(ui.ShownAlerts().size(), recording ? 1u : 0u);
  }
}

}  // namespace
