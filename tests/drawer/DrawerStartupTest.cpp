// The drawer as the application builds it at start-up (a tab bar as centre, the entry page on the
// left, the dictionary list on the right, margins 35 and 1e-7, the entry side refused until an
// entry has been shown), moved by a finger through hit testing as a person would move it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/TabBarController.h"
#include "tests/drawer/DrawerFixture.h"

namespace drawertest {
namespace {

using Log = std::vector<std::string>;

class DrawerStartupTest : public DrawerFixture {
 protected:
  void SetUp() override {
    const auto search = std::make_shared<ui::ViewController>();
    button = ui::Button::WithType(ui::ButtonType::System);
    button->SetFrame(ui::Rect(100, 200, 120, 44));
    button->AddTarget(this, ui::ControlEvent::TouchUpInside, [this](ui::Control&) { ++presses; });
    search->View()->AddSubview(button);
    tabs = std::make_shared<ui::TabBarController>();
    tabs->SetViewControllers({search, std::make_shared<ui::ViewController>()});

    drawer = std::make_shared<SideDrawerController>(tabs);
    drawer->SetLeftController(left);
    drawer->SetRightController(right);
    drawer->SetDelegate(delegate);
    drawer->SetRightOpenMargin(35);
    drawer->SetLeftOpenMargin(1e-7f);
    drawer->View()->SetAutoresizingMask(ui::Autoresizing::FlexibleHeight);
    delegate->refuse = {"ShouldOpenLeft"};  // no entry shown yet
    Show();
  }

  // A finger that moves sideways in eight steps and rests before it lifts.
  void Drag(ui::Point from, double dx) {
    ui.Pan(uitest::UiHarness::Line(from, {from.x + dx, from.y}, 8));
  }
  void SlowDrag(ui::Point from, double dx) {
    const auto path = uitest::UiHarness::Line(from, {from.x + dx, from.y}, 8);
    ui.TouchDown(path.front());
    for (std::size_t i = 1; i < path.size(); ++i) {
      ui.Advance(1.0 / 60);
      ui.TouchMove(path[i]);
    }
    ui.Advance(0.2);
    ui.TouchUp(path.back());
    Settle();
  }

  std::shared_ptr<ui::TabBarController> tabs;
  std::shared_ptr<ui::Button> button;
  int presses = 0;
};

TEST_F(DrawerStartupTest, FingerMovesTheDrawerAsThePersonExpects) {
  EXPECT_EQ(X(), 0);
  EXPECT_TRUE(left->View()->Hidden());
  EXPECT_TRUE(right->View()->Hidden());

  // From the screen's edge towards the entry page: refused, nothing moves.
  SlowDrag({1, 300}, 250);
  EXPECT_EQ(X(), 0);
  EXPECT_TRUE(left->View()->Hidden());
  EXPECT_EQ(delegate->Take(), (Log{"ShouldOpenLeft(false)"}));

  // From the middle towards the dictionary list: past two thirds it opens, 35 points stay.
  SlowDrag({160, 300}, -200);
  EXPECT_EQ(X(), -285);
  EXPECT_FALSE(right->View()->Hidden());

  // Back from the visible strip, not far enough: the centre returns.
  SlowDrag({20, 300}, 150);
  EXPECT_EQ(X(), 0);
  EXPECT_TRUE(right->View()->Hidden());

  // Once an entry has been shown the entry page opens over the whole screen.
  delegate->refuse.clear();
  SlowDrag({1, 300}, 250);
  EXPECT_EQ(X(), 320);
  EXPECT_FALSE(left->View()->Hidden());
  drawer->ShowCenter();
  Settle();
  EXPECT_EQ(X(), 0);
}

TEST_F(DrawerStartupTest, ButtonUnderTheFingerStillLetsTheDrawerMove) {
  ui.Tap({160, 222});
  EXPECT_EQ(presses, 1);  // a tap stays the button's

  Drag({160, 222}, -120);  // a quick swipe starting on the button
  Settle();
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(X(), -285);
}

}  // namespace
}  // namespace drawertest
