// Construction, child controllers, the layout pass on appearance and its second run 9 ms later,
// observation, and a drawer that goes away while its work is still pending.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/Window.h"
#include "tests/drawer/DrawerFixture.h"

namespace drawertest {
namespace {

// Counts the memory warnings it is given.
class CountingController : public ui::ViewController {
 public:
  void DidReceiveMemoryWarning() override { ++warnings; }
  int warnings = 0;
};

// Counts the title changes the drawer hears.
class TitleCountingDrawer : public SideDrawerController {
 public:
  using SideDrawerController::SideDrawerController;
  void ObserveValue(std::string_view keyPath, ns::Observable* object,
                    const ns::ObservedChange& change, void* context) override {
    if (keyPath == ui::ViewController::kTitleKey) ++titleChanges;
    SideDrawerController::ObserveValue(keyPath, object, change, context);
  }
  int titleChanges = 0;
};

std::size_t IndexIn(const ui::View& parent, const ui::View* child) {
  const auto& subviews = parent.Subviews();
  const auto it = std::find_if(subviews.begin(), subviews.end(),
                               [child](const auto& v) { return v.get() == child; });
  return static_cast<std::size_t>(it - subviews.begin());
}

class DrawerLifecycleTest : public DrawerFixture {};

TEST_F(DrawerLifecycleTest, StartUpOrderOnlyStoresUntilTheFirstAppearance) {
  Build();
  drawer->SetRightOpenMargin(35);
  drawer->SetLeftOpenMargin(1e-7f);
  drawer->View()->SetAutoresizingMask(ui::Autoresizing::FlexibleHeight);
  EXPECT_TRUE(ui.Animations().empty());
  EXPECT_FALSE(left->IsViewLoaded());
  EXPECT_FALSE(right->IsViewLoaded());
  EXPECT_EQ(left->ParentViewController(), nullptr);  // no grandparent yet
  EXPECT_EQ(center->ParentViewController(), drawer);

  navigation = std::make_shared<ui::NavigationController>(drawer);
  navigation->SetNavigationBarHidden(true, false);
  ui.Show(navigation);

  const auto container = drawer->SlidingPaneView();
  EXPECT_EQ(center->View()->Superview(), container);
  const auto& own = *drawer->View();
  EXPECT_EQ(left->View()->Superview(), drawer->View());
  EXPECT_EQ(right->View()->Superview(), drawer->View());
  EXPECT_LT(IndexIn(own, left->View().get()), IndexIn(own, container.get()));
  EXPECT_LT(IndexIn(own, right->View().get()), IndexIn(own, container.get()));
  EXPECT_EQ(left->ParentViewController(), drawer);
  EXPECT_EQ(right->ParentViewController(), drawer);
  EXPECT_EQ(container->Layer().ShadowRadius(), 5);
  EXPECT_EQ(std::count(delegate->log.begin(), delegate->log.end(), "DrawShadow"), 1);
  EXPECT_TRUE(ui.Animations().empty());
}

TEST_F(DrawerLifecycleTest, SecondLayoutPassComesNineMillisecondsLater) {
  Build();
  drawer->View();
  drawer->ApplySlideOffset(100);
  navigation = std::make_shared<ui::NavigationController>(drawer);
  navigation->SetNavigationBarHidden(true, false);
  ui.Show(navigation);

  // The first pass puts the container back at 0 and shows both sides.
  EXPECT_EQ(X(), 0);
  EXPECT_FALSE(right->View()->Hidden());
  ui.Advance(0.008);
  EXPECT_EQ(X(), 0);
  ui.Advance(0.001);
  EXPECT_EQ(X(), 100);
  EXPECT_FALSE(left->View()->Hidden());
  EXPECT_TRUE(right->View()->Hidden());
}

TEST_F(DrawerLifecycleTest, CentreTitleIsObservedOncePerAppearance) {
  auto counting = std::make_shared<TitleCountingDrawer>(center, left, right);
  drawer = counting;
  // A title the drawer already has is not written back, so each observation is heard once.
  const auto heard = [&](const std::u16string& title) {
    counting->titleChanges = 0;
    counting->ui::ViewController::SetTitle(title);
    center->SetTitle(title);
    return counting->titleChanges;
  };
  Show();
  EXPECT_EQ(heard(u"a"), 1);

  ui.Window()->SetRootViewController(std::make_shared<ui::ViewController>());
  EXPECT_EQ(heard(u"b"), 0);

  ui.Window()->SetRootViewController(navigation);
  ui.Advance(0.009);
  EXPECT_EQ(heard(u"c"), 1);
  center->SetTitle(u"d");
  EXPECT_EQ(drawer->Title(), u"d");
}

TEST_F(DrawerLifecycleTest, ReplacingTheCentreAfterAppearanceMovesItsViewIn) {
  Show();
  const auto container = drawer->SlidingPaneView();
  const ui::Rect oldFrame(0, 0, 320, 500);
  center->View()->SetFrame(oldFrame);
  const auto next = std::make_shared<ui::ViewController>();
  next->SetTitle(u"next");
  drawer->SetCenterController(next);

  EXPECT_EQ(next->View()->Superview(), container);
  EXPECT_EQ(next->View()->Frame(), oldFrame);
  EXPECT_EQ(center->View()->Superview(), nullptr);
  EXPECT_EQ(center->ParentViewController(), nullptr);
  EXPECT_EQ(next->ParentViewController(), drawer);
  EXPECT_EQ(drawer->Title(), u"next");
  // The container is put back on top of the side views, with its recognizer and shadow.
  EXPECT_EQ(drawer->View()->Subviews().back(), container);
  EXPECT_EQ(drawer->View()->GestureRecognizers().size(), 1u);
  EXPECT_EQ(delegate->Take(), (std::vector<std::string>{"DrawShadow"}));

  // A side controller that becomes the centre leaves its side first.
  drawer->SetCenterController(left);
  EXPECT_EQ(drawer->LeftController(), nullptr);
  EXPECT_EQ(left->View()->Superview(), container);
}

TEST_F(DrawerLifecycleTest, SideSlotTakesTheCentreOnlyWhenItHeldAController) {
  drawer = std::make_shared<SideDrawerController>(center, left);
  drawer->SetRightController(center);  // the right slot was empty: the centre stays
  EXPECT_EQ(drawer->CenterController(), center);
  EXPECT_EQ(drawer->RightController(), center);

  drawer = std::make_shared<SideDrawerController>(center, left);
  drawer->SetLeftController(center);
  EXPECT_EQ(drawer->CenterController(), nullptr);
  EXPECT_EQ(drawer->LeftController(), center);
}

TEST_F(DrawerLifecycleTest, ReplacingASideAfterAppearanceSwapsItsView) {
  Show();
  const auto next = std::make_shared<ui::ViewController>();
  drawer->SetLeftController(next);
  EXPECT_EQ(left->View()->Superview(), nullptr);
  EXPECT_EQ(left->ParentViewController(), nullptr);
  EXPECT_EQ(next->ParentViewController(), drawer);
  EXPECT_EQ(next->View()->Superview(), drawer->View());
  EXPECT_TRUE(next->View()->Hidden());  // the centre covers it
  const auto& own = *drawer->View();
  EXPECT_LT(IndexIn(own, next->View().get()), IndexIn(own, drawer->SlidingPaneView().get()));

  // Moving the right controller to the left empties the right slot.
  drawer->SetLeftController(right);
  EXPECT_EQ(drawer->RightController(), nullptr);
  EXPECT_EQ(drawer->LeftController(), right);
  EXPECT_EQ(right->ParentViewController(), drawer);
}

TEST_F(DrawerLifecycleTest, MirroredTabBarItemFollowsTheCentre) {
  Build();
  center->TabBarItem()->SetTitle(u"Search");
  drawer->SetMirrorCenterTabBarItem(true);
  EXPECT_EQ(drawer->TabBarItem()->Title(), u"Search");
  center->TabBarItem()->SetTitle(u"Find");
  EXPECT_EQ(drawer->TabBarItem()->Title(), u"Find");
  center->SetHidesBottomBarWhenPushed(true);
  EXPECT_TRUE(drawer->HidesBottomBarWhenPushed());

  // A new centre is mirrored at once, and the old one no longer heard.
  const auto next = std::make_shared<ui::ViewController>();
  next->TabBarItem()->SetTitle(u"Next");
  drawer->SetCenterController(next);
  EXPECT_EQ(drawer->TabBarItem()->Title(), u"Next");
  EXPECT_FALSE(drawer->HidesBottomBarWhenPushed());
  center->TabBarItem()->SetTitle(u"Old");
  EXPECT_EQ(drawer->TabBarItem()->Title(), u"Next");

  drawer->SetMirrorCenterTabBarItem(false);
  next->TabBarItem()->SetTitle(u"Later");
  EXPECT_EQ(drawer->TabBarItem()->Title(), u"Next");
}

TEST_F(DrawerLifecycleTest, OnlyADerivedNavigationControllerCountsAsANavigationCentre) {
  class Stack : public ui::NavigationController {
    using ui::NavigationController::NavigationController;
  };
  const auto root = std::make_shared<ui::ViewController>();
  EXPECT_EQ(SideDrawerController::CenterAsNavigationController(
                std::make_shared<ui::NavigationController>(root)),
            nullptr);
  EXPECT_NE(SideDrawerController::CenterAsNavigationController(std::make_shared<Stack>(root)),
            nullptr);
  EXPECT_EQ(SideDrawerController::CenterAsNavigationController(root), nullptr);
}

TEST_F(DrawerLifecycleTest, MemoryWarningReachesEveryController) {
  const auto c = std::make_shared<CountingController>();
  const auto r = std::make_shared<CountingController>();
  drawer = std::make_shared<SideDrawerController>(c);
  drawer->SetRightController(r);
  drawer->DidReceiveMemoryWarning();
  EXPECT_EQ(c->warnings, 1);
  EXPECT_EQ(r->warnings, 1);
}

TEST_F(DrawerLifecycleTest, NothingPendingCallsIntoADestroyedDrawer) {
  // The drawer sits in a view that outlives it, with a button over its hidden centre.
  const auto host = std::make_shared<ui::ViewController>();
  ui.Show(host);
  Build();
  drawer->SetHiddenCenterTapMode(uydict::HiddenCenterTapMode::TapCloses);
  host->View()->AddSubview(drawer->View());
  drawer->BeginAppearanceTransition(true, false);
  drawer->EndAppearanceTransition();
  drawer->OpenLeft(false);
  ui.Pump();
  int completions = 0;
  drawer->CloseLeft(true, [&](SideDrawerController&) { ++completions; });
  drawer->OpenLeft(false);
  std::weak_ptr<SideDrawerController> gone = drawer;
  drawer.reset();
  ASSERT_TRUE(gone.expired());

  // The delayed pass, the completions, the observed title and bounds, the recognizer and the
  // button find no drawer.
  ui.Advance(0.5);
  EXPECT_EQ(completions, 0);
  center->SetTitle(u"after");
  host->View()->Subviews().back()->SetFrame(ui::Rect(0, 0, 300, 500));
  ui.Pan(uitest::UiHarness::Line({300, 300}, {100, 300}, 6));
  ui.Tap({300, 300});
  ui.Advance(0.5);
  EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace drawertest
