/*
 * Checks key-value observation on views and view controllers. A Listener records every notice it
 * gets. Each test changes a property and then checks how many notices arrived, and their key path,
 * object and new value. The cases are bounds changed through autoresizing, a dotted key path
 * through a tab bar item that is re-linked when the item is replaced, and a boolean controller
 * flag.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "platform/ns/Observer.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "tests/ui/harness/UiHarness.h"

namespace {

using ui::Rect;

// One recorded notice; object is only compared with get() results, never owned or dereferenced.
struct Heard {
  std::string keyPath;
  ns::Observable* object;
  std::any newValue;
};

class Listener : public ns::Observer {
 public:
  void ObserveValue(std::string_view keyPath, ns::Observable* object,
                    const ns::ObservedChange& change, void*) override {
    // The key path is copied into a std::string because the string_view passed in need not outlive
    // this call.
    heard.push_back(Heard{std::string(keyPath), object, change.newValue});
  }
  std::vector<Heard> heard;
};

class ObservationTest : public ::testing::Test {
 protected:
  uitest::UiHarness ui;  // the services the controllers register with
  Listener listener;
};

TEST_F(ObservationTest, BoundsChangesReachObserversAlsoFromAutoresizing) {
  auto parent = ui::View::Create(Rect(0, 0, 320, 568));
  auto child = ui::View::Create(Rect(0, 0, 320, 568));
  child->SetAutoresizingMask(ui::Autoresizing::FlexibleHeight);
  parent->AddSubview(child);
  child->AddObserver(listener, ui::View::kBoundsKey, ns::kObserveNewValue);

  // The child is FlexibleHeight, so shrinking the parent from 568 to 500 also shrinks the child to
  // 320x500, and the notice names the child rather than the parent.
  parent->SetFrame(Rect(0, 0, 320, 500));
  ASSERT_EQ(listener.heard.size(), 1u);
  EXPECT_EQ(listener.heard[0].keyPath, "bounds");
  EXPECT_EQ(listener.heard[0].object, child.get());
  EXPECT_EQ(std::any_cast<Rect>(listener.heard[0].newValue), Rect(0, 0, 320, 500));

  child->SetFrame(Rect(10, 10, 320, 500));  // moved, same bounds
  EXPECT_EQ(listener.heard.size(), 1u);
  child->SetBounds(Rect(0, 40, 320, 500));  // scrolled
  EXPECT_EQ(listener.heard.size(), 2u);

  // After removal, a parent resize that would change the child's bounds again must add nothing.
  child->RemoveObserver(listener, ui::View::kBoundsKey);
  parent->SetFrame(Rect(0, 0, 320, 400));
  EXPECT_EQ(listener.heard.size(), 2u);
}

TEST_F(ObservationTest, AChildsTitleAndItsTabBarItemAreObservable) {
  const auto child = std::make_shared<ui::ViewController>();
  child->AddObserver(listener, ui::ViewController::kTitleKey);
  // The dotted path observes the title through the controller's tab bar item rather than on the
  // controller.
  child->AddObserver(listener, "tabBarItem.title");

  child->SetTitle(u"Search");
  // The tab bar item exists (observing made it), so the title reaches it too.
  ASSERT_EQ(listener.heard.size(), 2u);
  EXPECT_EQ(listener.heard[0].keyPath, "tabBarItem.title");
  EXPECT_EQ(listener.heard[1].keyPath, "title");
  EXPECT_EQ(child->TabBarItem()->Title(), u"Search");

  // A new item re-links the path: the old item's changes no longer count, the new one's do.
  const auto old = child->TabBarItem();
  const auto item = std::make_shared<ui::TabBarItem>(u"History", nullptr, 1);
  // Swapping in a new item counts as a change to the whole path, so it yields a notice of its own
  // even though no title was set.
  child->SetTabBarItem(item);
  ASSERT_EQ(listener.heard.size(), 3u);
  old->SetTitle(u"gone");
  EXPECT_EQ(listener.heard.size(), 3u);
  item->SetTitle(u"Favourites");
  ASSERT_EQ(listener.heard.size(), 4u);
  EXPECT_EQ(listener.heard[3].keyPath, "tabBarItem.title");
  // A notice raised inside the item still reports the observed controller as its object.
  EXPECT_EQ(listener.heard[3].object, child.get());
}

TEST_F(ObservationTest, HidesBottomBarWhenPushedIsObservable) {
  const auto controller = std::make_shared<ui::ViewController>();
  controller->AddObserver(listener, ui::ViewController::kHidesBottomBarWhenPushedKey,
                          ns::kObserveNewValue);
  controller->SetHidesBottomBarWhenPushed(true);
  ASSERT_EQ(listener.heard.size(), 1u);
  // With kObserveNewValue the flag arrives as a bool inside the std::any.
  EXPECT_TRUE(std::any_cast<bool>(listener.heard[0].newValue));
}

}  // namespace
