#include <atomic>
#include <stdexcept>

#include "platform/ns/ThreadPool.h"
#include "tests/ns/Services.h"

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
