/*
 * Tests the Reachability object over the scripted backend, whose flags for a target a test sets
 * and whose change notices it fires by hand. GetFlags writes its out value only when the read
 * succeeds. After ScheduleWithRunLoop, a notice leads to a callback on the main run loop only when
 * the target's flags differ from the last ones reported, and a failed read is reported as 0. A
 * GetFlags call between a change and its notice still lets the callback hear that change, and
 * unscheduling or releasing the object removes the backend's watch and ends the callbacks. The
 * fixture owns a temporary folder, a service scope whose loop each test runs by hand, the backend
 * and the target.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ns/RunLoop.h"
#include "platform/ns/ServiceScope.h"
#include "platform/ui/Reachability.h"
#include "platform/ui/ReachabilityFlags.h"
#include "platform/ui/ReachabilityScripted.h"
#include "tests/support/TempDir.h"

namespace ui {
namespace {

// Short names for the reachable and WWAN flags, used to build the expected flag lists.
constexpr std::uint32_t R = ReachabilityFlags::kReachable;
constexpr std::uint32_t W = ReachabilityFlags::kIsWWAN;

// The reachability object on the scripted backend.
class ReachabilityObjectTest : public ::testing::Test {
 protected:
  testsupport::TempDir dir_;
  // The service scope provides the loop that RunUntilIdle runs, which is where the callbacks
  // arrive.
  ns::ServiceScope services_{dir_.path()};
  std::shared_ptr<ReachabilityScripted> backend_ = std::make_shared<ReachabilityScripted>();
  ReachabilityBackend::Target target_ = ReachabilityBackend::Target::Ipv4(0);
};

TEST_F(ReachabilityObjectTest, AFailedReadLeavesTheFlagsAlone) {
  Reachability reachability(target_, backend_);
  backend_->SetFlags(target_, std::nullopt);
  // A value that no read would return, so the test can tell the failed read left it alone.
  std::uint32_t flags = 0xFFFF;
  EXPECT_FALSE(reachability.GetFlags(flags));
  EXPECT_EQ(flags, 0xFFFFu);
  backend_->SetFlags(target_, R);
  EXPECT_TRUE(reachability.GetFlags(flags));
  EXPECT_EQ(flags, R);
}

TEST_F(ReachabilityObjectTest, CallbacksComeOnTheRunLoopAndOnlyForAChange) {
  std::vector<std::uint32_t> heard;
  auto reachability = std::make_shared<Reachability>(target_, backend_);
  reachability->SetCallback([&](std::uint32_t flags) {
    EXPECT_TRUE(ns::RunLoop::IsMainThread());
    heard.push_back(flags);
  });
  backend_->SetFlags(target_, R);
  std::uint32_t flags = 0;
  // Reading R before scheduling makes R the flags the first notice compares with.
  ASSERT_TRUE(reachability->GetFlags(flags));
  EXPECT_TRUE(reachability->ScheduleWithRunLoop(ns::RunLoop::Main()));
  // Scheduling an object a second time fails.
  EXPECT_FALSE(reachability->ScheduleWithRunLoop(ns::RunLoop::Main()));

  backend_->FireChange();  // nothing changed for this target
  services_.Loop().RunUntilIdle();
  EXPECT_TRUE(heard.empty());

  backend_->SetFlags(target_, R | W);
  backend_->FireChange();
  EXPECT_TRUE(heard.empty());  // not before the loop runs
  services_.Loop().RunUntilIdle();
  // A failed read reaches the callback as 0.
  backend_->SetFlags(target_, std::nullopt);  // a failed read is no way there
  backend_->FireChange();
  services_.Loop().RunUntilIdle();
  EXPECT_EQ(heard, (std::vector<std::uint32_t>{R | W, 0}));

  reachability->UnscheduleFromRunLoop();
  // Unscheduling removes the backend's watch, so the notice below reaches nothing and the count
  // stays at 2.
  EXPECT_EQ(backend_->WatchCount(), 0u);
  backend_->SetFlags(target_, R);
  backend_->FireChange();
  services_.Loop().RunUntilIdle();
  EXPECT_EQ(heard.size(), 2u);
}

// A probe that reads the flags after the network changed and before the notice came must not
// hide the change from the callback.
TEST_F(ReachabilityObjectTest, AReadBeforeTheNoticeDoesNotHideTheChange) {
  std::vector<std::uint32_t> heard;
  auto reachability = std::make_shared<Reachability>(target_, backend_);
  reachability->SetCallback([&](std::uint32_t flags) { heard.push_back(flags); });
  backend_->SetFlags(target_, R);
  std::uint32_t flags = 0;
  ASSERT_TRUE(reachability->GetFlags(flags));
  reachability->ScheduleWithRunLoop(ns::RunLoop::Main());

  // Each GetFlags sees the new flags before the notice fires, and the callback still hears both
  // changes.
  for (const std::uint32_t next : {R | W, R}) {
    backend_->SetFlags(target_, next);
    ASSERT_TRUE(reachability->GetFlags(flags));
    EXPECT_EQ(flags, next);
    backend_->FireChange();
    services_.Loop().RunUntilIdle();
  }
  EXPECT_EQ(heard, (std::vector<std::uint32_t>{R | W, R}));
}

TEST_F(ReachabilityObjectTest, ReleasingTheObjectEndsItsCallbacks) {
  int heard = 0;
  auto reachability = std::make_shared<Reachability>(target_, backend_);
  reachability->SetCallback([&](std::uint32_t) { ++heard; });
  reachability->ScheduleWithRunLoop(ns::RunLoop::Main());
  backend_->SetFlags(target_, R);
  backend_->FireChange();  // posted, then the object goes before the loop runs
  // Releasing the object removes its watch, and the callback already posted does not run.
  reachability.reset();
  EXPECT_EQ(backend_->WatchCount(), 0u);
  services_.Loop().RunUntilIdle();
  EXPECT_EQ(heard, 0);
}

}  // namespace
}  // namespace ui
