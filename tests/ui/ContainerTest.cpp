/*
 * Tests how the container controllers lay out their views and run their children's appearance
 * callbacks. The tests drive each container through the harness's window, clock and taps. The
 * fixture's Take returns the callbacks each probe logged since the last call, so each check sees
 * only what the step before it caused. The navigation tests cover bar placement, hiding with and
 * without animation, and pushing. The tab tests cover selection by index and by tap, and replacing
 * the children.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/Window.h"
#include "tests/ui/Probe.h"
#include "tests/ui/harness/UiHarness.h"

namespace {

using uitest::CallLog;
using uitest::MakeProbe;
using ui::Rect;
using Strings = std::vector<std::string>;

using ContainerTest = uitest::ProbeTest;

TEST_F(ContainerTest, NavigationLaysOutItsBarBelowTheStatusBarAndItsContentFullScreen) {
  const auto root = MakeProbe("root", log);
  const auto nav = std::make_shared<ui::NavigationController>(root);
  // The controller is expected to become the root's navigation controller as soon as it is made,
  // before anything is shown.
  EXPECT_EQ(root->NavigationController(), nav);
  ui.Show(nav);
  EXPECT_EQ(Take(), (Strings{"root.WillMove", "root.DidMove", "root.LoadView", "root.ViewDidLoad",
                             "root.WillAppear", "root.DidAppear"}));
  // The bar sits 20 points down, below the status bar, and is 44 high, while the root's view fills
  // the whole 320 by 568 window beneath it.
  EXPECT_EQ(nav->NavigationBar()->Frame(), Rect(0, 20, 320, 44));
  EXPECT_EQ(root->View()->Frame(), Rect(0, 0, 320, 568));
  EXPECT_EQ(root->View()->Superview(), nav->View());

  // Hidden without animation, the bar hides at once and no animation is queued.
  nav->SetNavigationBarHidden(true, false);
  EXPECT_TRUE(nav->NavigationBar()->Hidden());
  EXPECT_TRUE(ui.Animations().empty());

  // Shown animated, the bar slides down into place in 0.2 s.
  nav->SetNavigationBarHidden(false, true);
  EXPECT_FALSE(nav->NavigationBarHidden());
  EXPECT_FALSE(nav->NavigationBar()->Hidden());
  ASSERT_EQ(ui.Animations().size(), 1u);
  EXPECT_DOUBLE_EQ(ui.Animations()[0].duration, 0.2);
  EXPECT_EQ(nav->NavigationBar()->Frame(), Rect(0, 20, 320, 44));

  // Hidden animated, the bar is hidden once it has slid away.
  nav->SetNavigationBarHidden(true, true);
  EXPECT_TRUE(nav->NavigationBarHidden());
  // The flag changes at once, but the bar stays visible while it slides; after 0.21 s, just past
  // the 0.2 s slide, it is hidden and its frame is back at its resting place.
  EXPECT_FALSE(nav->NavigationBar()->Hidden());
  ui.Advance(0.21);
  EXPECT_TRUE(nav->NavigationBar()->Hidden());
  EXPECT_EQ(nav->NavigationBar()->Frame(), Rect(0, 20, 320, 44));
}

TEST_F(ContainerTest, PushingMakesAChildAndSwapsTheAppearanceAfterTheSlide) {
  const auto root = MakeProbe("root", log);
  const auto nav = std::make_shared<ui::NavigationController>(root);
  ui.Show(nav);
  const auto next = MakeProbe("next", log);
  Take();

  nav->PushViewController(next, true);
  // The outgoing root gets WillDisappear and the incoming view loads and gets WillAppear before
  // the slide. DidDisappear, DidAppear and DidMove wait until the 0.36 s advance ends it.
  EXPECT_EQ(Take(), (Strings{"next.WillMove", "root.WillDisappear", "next.LoadView",
                             "next.ViewDidLoad", "next.WillAppear"}));
  EXPECT_EQ(nav->TopViewController(), next);
  EXPECT_EQ(next->NavigationController(), nav);
  ui.Advance(0.36);
  EXPECT_EQ(Take(), (Strings{"root.DidDisappear", "next.DidAppear", "next.DidMove"}));
  // Once the push completes, the root's view is off screen and the new top view fills the window.
  EXPECT_EQ(root->View()->Superview(), nullptr);
  EXPECT_EQ(next->View()->Frame(), Rect(0, 0, 320, 568));
  // The root is already on the stack, so pushing it again is expected to throw.
  EXPECT_THROW(nav->PushViewController(root, false), std::invalid_argument);
}

// Three probes, titled T0 to T2 with tags 0 to 2, are shown in a tab controller, and the setup's
// log is cleared.
class TabsTest : public ContainerTest {
 protected:
  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      auto tab = MakeProbe("tab" + std::to_string(i), log);
      tab->SetTabBarItem(std::make_shared<ui::TabBarItem>(u"T" + std::u16string(1, char16_t(u'0' + i)),
                                                          nullptr, i));
      tabs.push_back(tab);
    }
    controller = std::make_shared<ui::TabBarController>();
    controller->SetViewControllers({tabs[0], tabs[1], tabs[2]});
    ui.Show(controller);
    Take();
  }

  std::vector<std::shared_ptr<uitest::Probe>> tabs;
  std::shared_ptr<ui::TabBarController> controller;
};

TEST_F(TabsTest, OnlyTheSelectedTabIsShownAboveTheBar) {
  EXPECT_EQ(controller->SelectedIndex(), 0u);
  // The bar is 49 high at the bottom: 568 minus 49 gives its y of 519.
  EXPECT_EQ(controller->TabBar()->Frame(), Rect(0, 519, 320, 49));
  EXPECT_EQ(tabs[0]->View()->Frame(), Rect(0, 0, 320, 568));
  EXPECT_EQ(tabs[0]->View()->Window(), ui.Window().get());
  // Only the selected tab's view is loaded; the others load on their first selection.
  EXPECT_FALSE(tabs[1]->IsViewLoaded());
  ASSERT_EQ(controller->TabBar()->Items().size(), 3u);
  EXPECT_EQ(controller->TabBar()->Items()[2]->Title(), u"T2");
  EXPECT_EQ(controller->TabBar()->Items()[2]->Tag(), 2);
  EXPECT_EQ(tabs[1]->TabBarController(), controller);
  EXPECT_EQ(tabs[0]->AppearanceState(), ui::ViewController::Appearance::Appeared);
}

TEST_F(TabsTest, EverySwitchRunsTheAppearanceCallbacks) {
  controller->SetSelectedIndex(1);
  EXPECT_EQ(Take(), (Strings{"tab0.WillDisappear", "tab1.LoadView", "tab1.ViewDidLoad",
                             "tab1.WillAppear", "tab0.DidDisappear", "tab1.DidAppear"}));
  EXPECT_EQ(tabs[0]->View()->Superview(), nullptr);

  // A tap on the third item of the bar.
  const Rect item = controller->TabBar()->ItemFrame(2);
  ui.Tap(ui::Point{item.MidX(), 519 + item.MidY()});
  EXPECT_EQ(controller->SelectedIndex(), 2u);
  EXPECT_EQ(Take(), (Strings{"tab1.WillDisappear", "tab2.LoadView", "tab2.ViewDidLoad",
                             "tab2.WillAppear", "tab1.DidDisappear", "tab2.DidAppear"}));
  EXPECT_EQ(controller->TabBar()->SelectedItem(), tabs[2]->TabBarItem());

  // Selecting the tab already selected, or an index past the three tabs, is expected to run no
  // callback.
  controller->SetSelectedIndex(2);
  controller->SetSelectedIndex(7);
  EXPECT_TRUE(Take().empty());
}

TEST_F(TabsTest, ReplacingTheControllersKeepsASelectionInRange) {
  controller->SetSelectedIndex(2);
  Take();
  // The selected index 2 is past the new list of two, so the selection falls back to index 0,
  // which is now tabs[1]; tabs[2] is no longer a child and its view is removed.
  controller->SetViewControllers({tabs[1], tabs[0]});
  EXPECT_EQ(controller->SelectedIndex(), 0u);
  EXPECT_EQ(controller->SelectedViewController(), tabs[1]);
  EXPECT_EQ(tabs[2]->ParentViewController(), nullptr);
  EXPECT_EQ(tabs[2]->View()->Superview(), nullptr);
  EXPECT_EQ(tabs[1]->View()->Superview(), controller->View());
}

}  // namespace
