/*
 * Checks that the notification center calls only the observers of the posted name, in the order
 * they were added, with the notification's name and sender, and that removal stops further calls,
 * even removal during a delivery.
 */
#include <string>

#include "platform/ns/NotificationCenter.h"
#include "tests/ns/Services.h"

namespace nstest {
namespace {

using NotificationCenterTest = ServicesTest;
using ns::NotificationCenter;

TEST_F(NotificationCenterTest, DeliversByNameInOrderUntilRemoved) {
  auto centre = NotificationCenter::Default();
  // Default returns the center owned by the test services.
  EXPECT_EQ(centre.get(), &services_.Notifications());
  std::string calls;
  const int sender = 0;
  const auto a = centre->AddObserver(NotificationCenter::kApplicationDidEnterBackground,
                                     [&](const NotificationCenter::Notification& n) {
                                       EXPECT_EQ(n.name, NotificationCenter::kApplicationDidEnterBackground);
                                       EXPECT_EQ(n.sender, &sender);
                                       calls += 'a';
                                     });
  centre->AddObserver(NotificationCenter::kApplicationDidEnterBackground,
                      [&](const NotificationCenter::Notification&) { calls += 'b'; });
  centre->AddObserver(NotificationCenter::kApplicationDidReceiveMemoryWarning,
                      [&](const NotificationCenter::Notification&) { calls += 'm'; });
  centre->Post(NotificationCenter::kApplicationDidEnterBackground, &sender);
  // A name with no observers is posted without effect.
  centre->Post("SomethingElse");
  EXPECT_EQ(calls, "ab");
  EXPECT_TRUE(centre->RemoveObserver(a));
  // A second removal of the same token finds nothing and returns false.
  EXPECT_FALSE(centre->RemoveObserver(a));
  centre->Post(NotificationCenter::kApplicationDidEnterBackground, &sender);
  // Posted without a sender.
  centre->Post(NotificationCenter::kApplicationDidReceiveMemoryWarning);
  EXPECT_EQ(calls, "abbm");
}

TEST_F(NotificationCenterTest, AnObserverRemovedDuringDeliveryIsNotCalled) {
  NotificationCenter& centre = services_.Notifications();
  std::string calls;
  NotificationCenter::Token second = 0;
  centre.AddObserver("n", [&](const NotificationCenter::Notification&) {
    calls += 'a';
    // Removal happens while "n" is still being delivered.
    centre.RemoveObserver(second);
  });
  second = centre.AddObserver("n", [&](const NotificationCenter::Notification&) { calls += 'b'; });
  centre.Post("n");
  // Observer b was removed by a before its turn came, so it was not called in this same post.
  EXPECT_EQ(calls, "a");
}

}  // namespace
}  // namespace nstest
