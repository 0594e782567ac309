#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>

#include "platform/ns/ThreadPool.h"
#include "tests/ns/Services.h"
#include "tests/support/WaitUntil.h"

namespace nstest {
namespace {

using ThreadPoolTest = ServicesTest;

TEST_F(ThreadPoolTest, DrainWaitsForQueuedRunningAndNestedItems) {
  ns::ThreadPool pool(3);
  std::atomic<int> done{0};
  for (int i = 0; i < 50; ++i) {
    pool.QueueWorkItem([&, i] {
      done.fetch_add(1);
      // An item that queues another: the pool is drained only once that one ran too.
      if (i % 10 == 0) pool.QueueWorkItem([&] { done.fetch_add(1); });
    });
  }
  pool.WaitUntilDrained();
  EXPECT_EQ(done.load(), 55);
  pool.WaitUntilDrained();  // an idle pool is drained at once
}

TEST_F(ThreadPoolTest, DrainWithALimitTellsWhetherTheWorkFinished) {
  using namespace std::chrono_literals;
  ns::ThreadPool pool(2);
  EXPECT_TRUE(pool.WaitUntilDrained(0ms)) << "an idle pool is drained at once";

  // An item that cannot finish yet: the limit runs out and says so, without waiting for it.
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<bool> queuedAfter{false};
  pool.QueueWorkItem([released] { released.wait(); });
  pool.QueueWorkItem([released] { released.wait(); });
  pool.QueueWorkItem([&] { queuedAfter = true; });
  EXPECT_FALSE(pool.WaitUntilDrained(0ms));
  EXPECT_FALSE(pool.WaitUntilDrained(1ms));

  // Once it can, the wait ends as soon as the last queued item ran, well inside the limit.
  release.set_value();
  EXPECT_TRUE(pool.WaitUntilDrained(std::chrono::duration_cast<std::chrono::milliseconds>(
      testsupport::kWaitDeadline)));
  EXPECT_TRUE(queuedAfter.load());
}

TEST_F(ThreadPoolTest, AFailingItemIsReportedAndTheWorkerGoesOn) {
  ns::ThreadPool pool(1);
  std::atomic<bool> after{false};
  pool.QueueWorkItem([] { throw std::runtime_error("disk full"); });
  pool.QueueWorkItem([&] { after = true; });
  pool.WaitUntilDrained();
  EXPECT_TRUE(after.load());
  ASSERT_EQ(services_.ConsoleLines().size(), 1u);
  EXPECT_NE(services_.ConsoleLines()[0].find(u"disk full"), std::u16string::npos);
}

}  // namespace
}  // namespace nstest
