#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/ns/Event.h"

namespace {

TEST(Event, RaisesHandlersInOrderAndRemovesByToken) {
  ns::Event<const void*, int> changed;
  std::string calls;
  EXPECT_FALSE(changed.HasHandlers());
  changed.Raise(nullptr, 0);  // no handlers: nothing happens
  const auto a = changed.Add([&](const void* sender, int n) {
    EXPECT_EQ(sender, nullptr);
    calls += "a" + std::to_string(n);
  });
  const auto b = changed.Add([&](const void*, int n) { calls += "b" + std::to_string(n); });
  changed.Add(nullptr);  // an empty handler is a no-op
  changed.Raise(nullptr, 1);
  EXPECT_TRUE(changed.Remove(a));
  EXPECT_FALSE(changed.Remove(a));
  EXPECT_FALSE(changed.Remove(0));
  changed.Raise(nullptr, 2);
  EXPECT_TRUE(changed.Remove(b));
  EXPECT_EQ(calls, "a1b1b2");
}

TEST(Event, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
  ns::Event<> event;
  std::string calls;
  ns::Event<>::Token second = 0;
  event.Add([&] {
    calls += 'a';
    event.Remove(second);
    event.Add([&] { calls += 'c'; });
  });
  second = event.Add([&] { calls += 'b'; });
  event.Raise();  // the snapshot still holds b and not yet c
  event.Raise();
  EXPECT_EQ(calls, "ab" "ac");
}

// Run under ThreadSanitizer: the handler list is only ever swapped whole.
TEST(Event, AddAndRemoveFromManyThreadsWhileRaising) {
  ns::Event<int> event;
  std::atomic<long> sum{0};
  const auto kept = event.Add([&](int n) { sum += n; });
  std::atomic<bool> stop{false};
  std::thread raiser([&] {
    while (!stop) event.Raise(1);
  });
  std::vector<std::thread> changers;
  std::atomic<int> removed{0};
  for (int t = 0; t < 4; ++t) {
    changers.emplace_back([&] {
      for (int i = 0; i < 500; ++i) {
        const auto token = event.Add([&](int n) { sum += n; });
        if (event.Remove(token)) ++removed;
      }
    });
  }
  for (auto& t : changers) t.join();
  stop = true;
  raiser.join();
  EXPECT_EQ(removed.load(), 2000);  // no update was lost to a concurrent one
  // Only the first handler is left.
  const long before = sum.load();
  event.Raise(1);
  EXPECT_EQ(sum.load(), before + 1);
  EXPECT_TRUE(event.Remove(kept));
  EXPECT_FALSE(event.HasHandlers());
}

}  // namespace
