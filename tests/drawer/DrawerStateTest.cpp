// The drawer's state on real views: defaults, the open positions with the application's margins,
// the one-sided limit, the shrinking centre, the title, the hosting mode and the controller walk.

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/ns/Console.h"
#include "tests/drawer/DrawerFixture.h"

namespace drawertest {
namespace {

using uydict::HiddenCenterTapMode;
using uydict::NavigationHosting;
using uydict::PanTargets;
using uydict::RotationAdjustment;

class DrawerStateTest : public DrawerFixture {};

TEST_F(DrawerStateTest, NewDrawerHasItsDefaults) {
  drawer = std::make_shared<SideDrawerController>(center);
  EXPECT_TRUE(drawer->PanEnabled());
  EXPECT_TRUE(drawer->ElasticOvershoot());
  EXPECT_EQ(drawer->LeftOpenMargin(), 44.0f);
  EXPECT_EQ(drawer->RightOpenMargin(), 44.0f);
  EXPECT_EQ(drawer->MaxOpenMargin(), 0.0f);
  EXPECT_EQ(drawer->PanTargets(), PanTargets::SlidingView);
  EXPECT_EQ(drawer->HiddenCenterTapMode(), HiddenCenterTapMode::Interactive);
  EXPECT_EQ(drawer->NavigationHosting(), NavigationHosting::SlideCenter);
  EXPECT_EQ(drawer->RotationAdjustment(), RotationAdjustment::ShiftOffset);
  EXPECT_FALSE(drawer->ShrinksCenterView());
  EXPECT_FALSE(drawer->MirrorCenterTabBarItem());
  drawer->View();
  EXPECT_EQ(drawer->SlidingPaneView()->Frame().X(), 0);
}

TEST_F(DrawerStateTest, ApplicationMarginsOpenTheSidesWhereTheyMust) {
  Build();
  drawer->SetRightOpenMargin(35);
  drawer->SetLeftOpenMargin(1e-7f);
  Show();

  drawer->OpenRight(false);
  Settle();
  EXPECT_EQ(X(), -285);
  EXPECT_TRUE(drawer->IsRightOpen());
  EXPECT_FALSE(drawer->IsRightClosed());

  drawer->OpenLeft(false);
  Settle();
  // The entry side covers the whole screen, which counts as neither open nor closed.
  EXPECT_EQ(X(), 320);
  EXPECT_FALSE(drawer->IsLeftClosed());
  EXPECT_FALSE(drawer->IsLeftOpen());
}

TEST_F(DrawerStateTest, ClosedCentreHidesBothSideViews) {
  Show();
  Place(0);
  EXPECT_TRUE(drawer->IsLeftClosed());
  EXPECT_TRUE(drawer->IsRightClosed());
  EXPECT_TRUE(left->View()->Hidden());
  EXPECT_TRUE(right->View()->Hidden());
}

TEST_F(DrawerStateTest, OneSidedDrawerKeepsAtMostTheMaximumMarginVisible) {
  drawer = std::make_shared<SideDrawerController>(center, left);
  drawer->SetDelegate(delegate);
  Show();
  drawer->SetMaxOpenMargin(100);
  drawer->ApplySlideOffset(0);
  EXPECT_EQ(X(), 220);
  EXPECT_EQ(delegate->offsets.back(), 220.0f);

  // With both sides the limit is ignored, and said so.
  drawer->SetRightController(right);
  drawer->SetMaxOpenMargin(100);
  drawer->ApplySlideOffset(0);
  EXPECT_EQ(X(), 0);
  EXPECT_EQ(ui.Services().ConsoleLines().size(), 1u);
}

TEST_F(DrawerStateTest, MaximumMarginLowersALargerOpenMargin) {
  drawer = std::make_shared<SideDrawerController>(center);
  drawer->SetRightController(right);
  Show();
  drawer->SetMaxOpenMargin(30);
  EXPECT_EQ(drawer->RightOpenMargin(), 30.0f);
  EXPECT_EQ(X(), -290);  // the limit applies at once
  EXPECT_TRUE(ui.Services().ConsoleLines().empty());
}

TEST_F(DrawerStateTest, ShrinkingCentreNarrowsInsteadOfMoving) {
  Show();
  drawer->SetShrinksCenterView(true);
  struct Case {
    float offset;
    ui::Rect frame;
  };
  for (const Case& c : {Case{-100, ui::Rect(0, 0, 220, 568)}, Case{100, ui::Rect(100, 0, 220, 568)}}) {
    SCOPED_TRACE(c.offset);
    drawer->ApplySlideOffset(c.offset);
    EXPECT_EQ(drawer->SlidingPaneView()->Frame(), c.frame);
  }
}

TEST_F(DrawerStateTest, TitleIsSharedWithTheCentre) {
  Build();
  // A centre without a title gets the empty text.
  EXPECT_EQ(drawer->Title(), u"");
  EXPECT_EQ(center->Title(), u"");

  drawer->SetTitle(u"Search");
  EXPECT_EQ(center->Title(), u"Search");

  // The centre's own changes come back by observation.
  center->SetTitle(u"Entry");
  EXPECT_EQ(drawer->Title(), u"Entry");

  // A title equal to the drawer's own changes nothing, not even a centre that differs.
  drawer->ui::ViewController::SetTitle(u"Same");
  drawer->SetTitle(u"Same");
  EXPECT_EQ(center->Title(), u"Entry");
}

TEST_F(DrawerStateTest, HostingModeIsFixedOnceShown) {
  Build();
  drawer->SetNavigationHosting(NavigationHosting::SlideHostNavigation);
  drawer->SetNavigationHosting(NavigationHosting::SlideCenter);
  Show();
  EXPECT_THROW(drawer->SetNavigationHosting(NavigationHosting::SlideHostNavigation),
               std::logic_error);
  EXPECT_EQ(drawer->NavigationHosting(), NavigationHosting::SlideCenter);
}

TEST_F(DrawerStateTest, ControllersWalkReadsEachSlotWhenItGetsThere) {
  const auto collect = [](const SideDrawerController& d) {
    std::vector<std::shared_ptr<ui::ViewController>> found;
    for (const auto& c : d.Controllers()) found.push_back(c);
    return found;
  };
  drawer = std::make_shared<SideDrawerController>(nullptr);
  EXPECT_EQ(collect(*drawer), (std::vector<std::shared_ptr<ui::ViewController>>{nullptr}));

  drawer = std::make_shared<SideDrawerController>(center);
  drawer->SetRightController(right);
  EXPECT_EQ(collect(*drawer), (std::vector<std::shared_ptr<ui::ViewController>>{center, right}));

  // Set while the walk stands at the centre: the left side is still met.
  auto it = drawer->Controllers().begin();
  EXPECT_EQ(*it, center);
  drawer->SetLeftController(left);
  ++it;
  EXPECT_EQ(*it, left);
  ++it;
  EXPECT_EQ(*it, right);
  EXPECT_EQ(++it, drawer->Controllers().end());
}

}  // namespace
}  // namespace drawertest
