#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ns/Observable.h"
#include "platform/ns/Observer.h"

namespace {

// Small objects in the shape of a tab bar item and a controller that owns one.
class Item : public ns::Observable {
 public:
  void SetTitle(std::string title) {
    title_ = std::move(title);
    DidChangeValue("title");
  }
  std::any ValueForKey(std::string_view key) const override {
    if (key == "title") return title_;
    return {};
  }

 private:
  std::string title_;
};

class Controller : public ns::Observable {
 public:
  Controller() : item_(std::make_shared<Item>()) {}
  Item& TabItem() { return *item_; }
  void SetTabItem(std::shared_ptr<Item> item) {
    item_ = std::move(item);
    DidChangeValue("tabBarItem");
  }
  void SetTitle(std::string title) {
    title_ = std::move(title);
    DidChangeValue("title");
  }
  ns::Observable* ObservableForKey(std::string_view key) override {
    return key == "tabBarItem" ? item_.get() : nullptr;
  }

 private:
  std::string title_;
  std::shared_ptr<Item> item_;
};

struct Recorder : ns::Observer {
  struct Call {
    std::string keyPath;
    ns::Observable* object;
    std::string newValue;  // "-" when the change carries none
    void* context;
  };
  std::vector<Call> calls;
  std::function<void()> onCall;

  void ObserveValue(std::string_view keyPath, ns::Observable* object,
                    const ns::ObservedChange& change, void* context) override {
    const auto* value = std::any_cast<std::string>(&change.newValue);
    calls.push_back({std::string(keyPath), object, value ? *value : "-", context});
    if (onCall) onCall();
  }
  std::vector<std::string> Paths() const {
    std::vector<std::string> paths;
    for (const auto& c : calls) paths.push_back(c.keyPath);
    return paths;
  }
};

TEST(Observable, EverySetterCallNotifiesWithObjectContextAndNewValue) {
  Item item;
  Recorder r;
  int context = 0;
  item.AddObserver(r, "title", ns::kObserveNewValue, &context);
  item.SetTitle("a");
  item.SetTitle("a");  // unchanged value: still a notification
  ASSERT_EQ(r.calls.size(), 2u);
  EXPECT_EQ(r.calls[1].keyPath, "title");
  EXPECT_EQ(r.calls[1].object, &item);
  EXPECT_EQ(r.calls[1].newValue, "a");
  EXPECT_EQ(r.calls[1].context, &context);
  item.RemoveObserver(r, "title");
  item.SetTitle("b");
  EXPECT_EQ(r.calls.size(), 2u);
}

TEST(Observable, CompoundPathFollowsTheObjectItReachesNow) {
  Controller controller;
  Recorder r;
  controller.AddObserver(r, "tabBarItem.title", ns::kObserveNewValue);
  controller.TabItem().SetTitle("Search");
  ASSERT_EQ(r.calls.size(), 1u);
  EXPECT_EQ(r.calls[0].keyPath, "tabBarItem.title");
  EXPECT_EQ(r.calls[0].object, &controller);  // the object registered with, not the item
  EXPECT_EQ(r.calls[0].newValue, "Search");

  auto replacement = std::make_shared<Item>();
  replacement->SetTitle("History");
  controller.SetTabItem(replacement);  // a change on the way is a change of the path
  ASSERT_EQ(r.calls.size(), 2u);
  EXPECT_EQ(r.calls[1].newValue, "History");
  controller.SetTabItem(nullptr);  // the path now ends early: no value
  EXPECT_EQ(r.calls.back().newValue, "-");
  replacement->SetTitle("not linked any more");
  EXPECT_EQ(r.calls.size(), 3u);
  controller.SetTabItem(replacement);
  replacement->SetTitle("linked again");
  EXPECT_EQ(r.calls.back().newValue, "linked again");
  controller.SetTitle("other key");  // "title" of the controller is another path
  EXPECT_EQ(r.Paths(), std::vector<std::string>(5, "tabBarItem.title"));
}

TEST(Observable, RemovingWhatIsNotRegisteredChangesNothing) {
  Controller controller;
  Recorder r;
  Recorder other;
  controller.RemoveObserver(r, "title");  // never added
  controller.AddObserver(r, "title");
  controller.RemoveObserver(r, "tabBarItem.title");
  controller.RemoveObserver(other, "title");
  controller.SetTitle("t");
  EXPECT_EQ(r.calls.size(), 1u);
  // Added twice, removed once: one observation is left.
  controller.AddObserver(r, "title");
  controller.RemoveObserver(r, "title");
  controller.SetTitle("u");
  EXPECT_EQ(r.calls.size(), 2u);
  controller.RemoveObserver(r, "title");
  controller.RemoveObserver(r, "title");
  controller.SetTitle("v");
  EXPECT_EQ(r.calls.size(), 2u);
}

TEST(Observable, ObserversMayChangeObservationsWhileBeingTold) {
  Controller controller;
  Recorder first;
  Recorder second;
  controller.AddObserver(first, "title");
  controller.AddObserver(second, "title");
  // The first observer ends the second's observation and makes a nested change.
  int depth = 0;
  first.onCall = [&] {
    controller.RemoveObserver(second, "title");
    if (depth++ == 0) controller.SetTitle("nested");
  };
  controller.SetTitle("outer");
  EXPECT_EQ(first.calls.size(), 2u);
  EXPECT_TRUE(second.calls.empty());  // removed before its turn came
}

TEST(Observable, DestroyingEitherSideEndsTheObservation) {
  auto controller = std::make_unique<Controller>();
  {
    Recorder shortLived;
    controller->AddObserver(shortLived, "tabBarItem.title");
  }
  controller->TabItem().SetTitle("nobody listens");  // must not reach the destroyed observer

  Recorder r;
  auto item = std::make_shared<Item>();
  controller->SetTabItem(item);
  controller->AddObserver(r, "tabBarItem.title");
  controller->AddObserver(r, "title");
  controller.reset();  // the observed object goes; its item lives on
  item->SetTitle("after");
  EXPECT_TRUE(r.calls.empty());
}

}  // namespace
