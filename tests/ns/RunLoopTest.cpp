#include <unistd.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/ns/RunLoop.h"
#include "platform/ns/ThreadPool.h"
#include "tests/ns/Services.h"
#include "tests/support/WaitUntil.h"

namespace nstest {
namespace {

using RunLoopTest = ServicesTest;

TEST_F(RunLoopTest, RunsByDueTimeThenPostingOrder) {
  ns::RunLoop& loop = services_.Loop();
  std::string order;
  loop.PostDelayed(20ms, [&] { order += 'e'; });
  loop.PostDelayed(10ms, [&] { order += 'c'; });
  loop.Post([&] { order += 'a'; });
  loop.PostDelayed(10ms, [&] { order += 'd'; });
  loop.PostDelayed(0ms, [&] { order += 'b'; });
  loop.RunUntilIdle();
  EXPECT_EQ(order, "ab");
  loop.Advance(9ms);
  EXPECT_EQ(order, "ab");
  loop.Advance(1ms);
  EXPECT_EQ(order, "abcd");
  loop.Advance(100ms);
  EXPECT_EQ(order, "abcde");
}

TEST_F(RunLoopTest, AdvanceRunsEachTimerAtItsOwnTime) {
  ns::RunLoop& loop = services_.Loop();
  std::vector<long long> seenAt;
  auto stamp = [&] {
    seenAt.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(loop.GetClock().Now()).count());
  };
  loop.PostDelayed(300ms, stamp);
  // A timer that schedules another inside the advanced span: the new one runs within it too.
  loop.PostDelayed(100ms, [&] {
    stamp();
    loop.PostDelayed(50ms, stamp);
  });
  loop.Advance(1s);
  EXPECT_EQ(seenAt, (std::vector<long long>{100, 150, 300}));
  EXPECT_EQ(loop.GetClock().Now(), 1s);
}

TEST_F(RunLoopTest, WorkPostedWhileRunningRunsInTheSamePumpWhenDue) {
  ns::RunLoop& loop = services_.Loop();
  std::string order;
  loop.Post([&] {
    order += '1';
    loop.Post([&] { order += '3'; });
    loop.PostDelayed(1ms, [&] { order += '4'; });
  });
  loop.Post([&] { order += '2'; });
  EXPECT_EQ(loop.RunUntilIdle(), 3u);
  EXPECT_EQ(order, "123");
}

TEST_F(RunLoopTest, CancelDropsOnlyPendingItems) {
  ns::RunLoop& loop = services_.Loop();
  int ran = 0;
  const auto kept = loop.PostDelayed(5ms, [&] { ran += 1; });
  const auto cancelled = loop.PostDelayed(5ms, [&] { ran += 10; });
  EXPECT_TRUE(loop.Cancel(cancelled));
  EXPECT_FALSE(loop.Cancel(cancelled));
  loop.Advance(5ms);
  EXPECT_EQ(ran, 1);
  EXPECT_FALSE(loop.Cancel(kept));
}

TEST_F(RunLoopTest, PostAndWaitRunsAtOnceOnTheMainThread) {
  bool ran = false;
  ns::RunLoop::PostToMainAndWait([&] { ran = true; });
  EXPECT_TRUE(ran);
  EXPECT_TRUE(ns::RunLoop::IsMainThread());
  EXPECT_EQ(ns::RunLoop::Current().get(), &services_.Loop());
}

TEST_F(RunLoopTest, PostAndWaitFromAPoolThreadBlocksUntilTheMainThreadRanIt) {
  // Shared with the worker, which outlives a failed test's frame until the loop shuts down.
  struct Seen {
    std::atomic<int> stage{0};
    std::atomic<bool> ranOnMain{false};
  };
  auto seen = std::make_shared<Seen>();
  auto pool = ns::ThreadPool::Shared();
  pool->QueueWorkItem([seen] {
    EXPECT_FALSE(ns::RunLoop::IsMainThread());
    EXPECT_EQ(ns::RunLoop::Current(), nullptr);
    seen->stage = 1;
    ns::RunLoop::PostToMainAndWait([seen] { seen->ranOnMain = ns::RunLoop::IsMainThread(); });
    seen->stage = 2;  // only after the main thread ran the item
  });
  ASSERT_TRUE(testsupport::WaitUntil([&] { return seen->stage.load() != 0; }));
  // The worker is now blocked in its post; nothing is pumped, so it must stay there.
  ASSERT_TRUE(testsupport::WaitUntil([&] { return services_.Loop().TimeUntilNextItem().has_value(); }));
  EXPECT_EQ(seen->stage.load(), 1);
  services_.Loop().RunUntilIdle();
  pool->WaitUntilDrained();
  EXPECT_EQ(seen->stage.load(), 2);
  EXPECT_TRUE(seen->ranOnMain.load());
}

TEST_F(RunLoopTest, ShutdownReleasesWaitersAndMakesPostsNoOps) {
  ns::RunLoop& loop = services_.Loop();
  std::atomic<bool> returned{false};
  bool ran = false;
  std::thread poster([&] {
    loop.PostAndWait([&] { ran = true; });
    returned = true;
  });
  // Shut down either way: that is what lets the poster (and so the test) end.
  EXPECT_TRUE(testsupport::WaitUntil([&] { return loop.TimeUntilNextItem().has_value(); }));
  loop.Shutdown();
  poster.join();
  EXPECT_TRUE(returned.load());
  loop.Post([&] { ran = true; });
  EXPECT_EQ(loop.PostDelayed(1ms, [&] { ran = true; }), 0u);
  loop.PostAndWait([&] {});  // on the main thread it still runs at once
  loop.Advance(1s);
  EXPECT_FALSE(ran);
  EXPECT_TRUE(loop.IsShutDown());
}

TEST_F(RunLoopTest, ExceptionFromAnItemReachesThePumpAndLeavesTheRestQueued) {
  ns::RunLoop& loop = services_.Loop();
  bool later = false;
  loop.Post([] { throw std::runtime_error("boom"); });
  loop.Post([&] { later = true; });
  EXPECT_THROW(loop.RunUntilIdle(), std::runtime_error);
  EXPECT_FALSE(later);
  loop.RunUntilIdle();
  EXPECT_TRUE(later);
}

TEST_F(RunLoopTest, PumpingFromAnotherThreadIsRefused) {
  std::thread other([&] {
    EXPECT_THROW(services_.Loop().RunUntilIdle(), std::logic_error);
    EXPECT_THROW(services_.Loop().Advance(1ms), std::logic_error);
  });
  other.join();
}

TEST_F(RunLoopTest, FdSourceCallsBackWhenReadableUntilRemoved) {
  ns::RunLoop& loop = services_.Loop();
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  int calls = 0;
  const auto id = loop.AddFdSource(fds[0], [&] {
    char byte;
    ASSERT_EQ(read(fds[0], &byte, 1), 1);
    ++calls;
  });
  loop.RunUntilIdle();
  EXPECT_EQ(calls, 0);
  ASSERT_EQ(write(fds[1], "x", 1), 1);
  loop.RunUntilIdle();
  EXPECT_EQ(calls, 1);
  loop.RemoveFdSource(id);
  ASSERT_EQ(write(fds[1], "y", 1), 1);
  loop.RunUntilIdle();
  EXPECT_EQ(calls, 1);
  close(fds[0]);
  close(fds[1]);
}

// Sources removed by an earlier callback of the same pump are skipped, though their descriptor
// was readable when polled: a callback that closes another's descriptor relies on it.
TEST_F(RunLoopTest, FdSourceRemovedDuringAnotherCallbackIsNotCalled) {
  ns::RunLoop& loop = services_.Loop();
  int first[2];
  int second[2];
  ASSERT_EQ(pipe(first), 0);
  ASSERT_EQ(pipe(second), 0);
  std::string calls;
  ns::RunLoop::SourceId secondId = 0;
  const auto firstId = loop.AddFdSource(first[0], [&] {
    calls += '1';
    loop.RemoveFdSource(secondId);
  });
  secondId = loop.AddFdSource(second[0], [&] { calls += '2'; });
  ASSERT_EQ(write(first[1], "x", 1), 1);
  ASSERT_EQ(write(second[1], "x", 1), 1);
  EXPECT_EQ(loop.RunUntilIdle(), 1u);
  EXPECT_EQ(calls, "1");
  loop.RemoveFdSource(firstId);
  EXPECT_EQ(loop.RunUntilIdle(), 0u);  // both still readable, neither registered
  EXPECT_EQ(calls, "1");
  for (int fd : {first[0], first[1], second[0], second[1]}) close(fd);
}

// Whether a thread is blocked (sleeping in a system call), from /proc.
bool ThreadIsSleeping(pid_t tid) {
  std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/stat");
  std::string stat;
  std::getline(in, stat);
  const auto name = stat.rfind(')');  // the state follows the parenthesised thread name
  return name != std::string::npos && name + 2 < stat.size() && stat[name + 2] == 'S';
}

TEST(RealRunLoop, WaitForWorkWakesOnAPostFromAnotherThread) {
  ns::RunLoop loop(ns::Clock::Real());
  std::atomic<bool> ran{false};
  const pid_t waiter = gettid();
  std::thread poster([&] {
    // Posted once the main thread is blocked in its wait, so that only the wake can end it.
    testsupport::WaitUntil([&] { return ThreadIsSleeping(waiter); });
    loop.Post([&] { ran = true; });
  });
  constexpr auto kMaxWait = 2 * testsupport::kWaitDeadline;
  const auto start = std::chrono::steady_clock::now();
  loop.WaitForWork(kMaxWait);
  const auto waited = std::chrono::steady_clock::now() - start;
  poster.join();
  EXPECT_LT(waited, kMaxWait / 2) << "the wait ran out instead of ending at the post";
  loop.RunUntilIdle();
  EXPECT_TRUE(ran.load());
  EXPECT_THROW(loop.Advance(1ms), std::logic_error);
}

}  // namespace
}  // namespace nstest
