#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/ns/BackgroundThread.h"
#include "platform/ns/RunLoop.h"
#include "platform/ns/ThreadPool.h"
#include "tests/ns/Services.h"
#include "tests/support/WaitUntil.h"

namespace nstest {
namespace {

using BackgroundThreadTest = ServicesTest;

// The delayed pass of a container controller: sleep, then run on the main thread and wait.
TEST_F(BackgroundThreadTest, SleepFollowsTheManualClockAndAdvanceNeverRaces) {
  bool ran = false;
  ns::BackgroundThread::Start([&] {
    ns::BackgroundThread::Sleep(9ms);
    ns::RunLoop::PostToMainAndWait([&] { ran = true; });
  });
  // However the new thread is scheduled, Advance waits for it to reach its sleep first.
  services_.TheClock().Advance(8ms);
  services_.Loop().RunUntilIdle();
  EXPECT_FALSE(ran);
  services_.TheClock().Advance(1ms);
  services_.Loop().RunUntilIdle();
  EXPECT_TRUE(ran);
  ns::BackgroundThread::WaitForAll();
  EXPECT_EQ(ns::BackgroundThread::Running(), 0u);
}

// A plain thread that is woken by Advance and then simply ends still gives back its busy mark.
TEST_F(BackgroundThreadTest, AThreadThatEndsAfterItsWakeDoesNotHoldUpLaterAdvances) {
  auto clock = services_.TheClock().shared_from_this();
  std::thread plain([clock] { clock->SleepUntil(clock->Now() + 5ms); });
  if (!testsupport::WaitUntil([&] { return clock->NextSleeperDeadline().has_value(); })) {
    clock->Release();  // ends the thread, so that the failure is reported rather than hung
    plain.join();
    FAIL() << "the thread never went to sleep";
  }
  clock->Advance(5ms);
  plain.join();
  clock->Advance(1ms);  // waited forever for the ended thread before
  EXPECT_FALSE(clock->NextSleeperDeadline());
}

TEST_F(BackgroundThreadTest, LoopAdvanceInterleavesThreadsAndTimersInTimeOrder) {
  std::vector<std::string> events;  // main thread only
  auto log = [&](std::string what) {
    return [&events, what] { events.push_back(what); };
  };
  ns::BackgroundThread::Start([&] {
    for (int i = 1; i <= 3; ++i) {
      ns::BackgroundThread::Sleep(10ms);
      // After a waited post the thread is tracked again, so its next sleep starts from 10 ms on.
      ns::RunLoop::PostToMainAndWait(log("thread " + std::to_string(i)));
    }
    ns::RunLoop::PostToMain(log("thread end"));
  });
  services_.Loop().PostDelayed(15ms, log("timer 15"));
  services_.Loop().PostDelayed(30ms, log("timer 30"));
  services_.Loop().Advance(30ms);
  // At 30 ms the timer and the thread's post are due together: the timer was posted first.
  EXPECT_EQ(events, (std::vector<std::string>{"thread 1", "timer 15", "thread 2", "timer 30",
                                              "thread 3", "thread end"}));
}

TEST_F(BackgroundThreadTest, SeveralSleepersWakeTogetherAndAllPostsAreQueuedAfterAdvance) {
  std::mutex mutex;
  std::vector<int> posted;
  for (int i = 0; i < 8; ++i) {
    ns::BackgroundThread::Start([&, i] {
      ns::BackgroundThread::Sleep(std::chrono::milliseconds(5 + i % 2));
      ns::RunLoop::PostToMain([&, i] {
        std::lock_guard lock(mutex);
        posted.push_back(i);
      });
    });
  }
  services_.TheClock().Advance(6ms);
  services_.Loop().RunUntilIdle();
  EXPECT_EQ(posted.size(), 8u);
}

TEST_F(BackgroundThreadTest, PoolWorkItemsSleepOnTheManualClockToo) {
  std::atomic<bool> woke{false};
  ns::ThreadPool::Shared()->QueueWorkItem([&] {
    ns::BackgroundThread::Sleep(1s);
    woke = true;
  });
  // Pool items are not waited for until they sleep; wait until this one is asleep.
  ASSERT_TRUE(testsupport::WaitUntil([&] { return services_.TheClock().NextSleeperDeadline().has_value(); }));
  EXPECT_FALSE(woke.load());
  services_.TheClock().Advance(1s);
  ns::ThreadPool::Shared()->WaitUntilDrained();
  EXPECT_TRUE(woke.load());
}

TEST_F(BackgroundThreadTest, SleepOnTheMainThreadMovesTheManualClock) {
  ns::BackgroundThread::Sleep(250ms);
  EXPECT_EQ(services_.TheClock().Now(), 250ms);
}

TEST_F(BackgroundThreadTest, ShutdownReleasesSleepersAndTheirPostsDoNothing) {
  std::atomic<bool> finished{false};
  bool ran = false;
  ns::BackgroundThread::Start([&] {
    ns::BackgroundThread::Sleep(std::chrono::hours(1));
    ns::RunLoop::PostToMainAndWait([&] { ran = true; });
    finished = true;
  });
  services_.TheClock().WaitUntilSettled();  // asleep now
  services_.Loop().Shutdown();
  ns::BackgroundThread::WaitForAll();
  EXPECT_TRUE(finished.load());
  EXPECT_FALSE(ran);
}

TEST_F(BackgroundThreadTest, AnExceptionEndsOnlyItsThreadWithAConsoleLine) {
  ns::BackgroundThread::Start([] { throw std::runtime_error("bad state"); });
  ns::BackgroundThread::WaitForAll();
  ASSERT_EQ(services_.ConsoleLines().size(), 1u);
  EXPECT_NE(services_.ConsoleLines()[0].find(u"bad state"), std::u16string::npos);
}

TEST(RealClock, SleepEndsAtItsDeadlineOrAtRelease) {
  auto clock = ns::Clock::Real();
  clock->SleepUntil(clock->Now() + 2ms);
  std::thread sleeper([&] { clock->SleepUntil(clock->Now() + std::chrono::hours(1)); });
  clock->Release();
  sleeper.join();  // returns: the release ended the hour-long sleep
  EXPECT_THROW(clock->Advance(1ms), std::logic_error);
}

}  // namespace
}  // namespace nstest
