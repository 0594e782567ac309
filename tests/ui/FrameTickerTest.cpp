/*
 * Tests the frame ticker, which calls each listener once per frame on the run loop as the
 * harness's manual clock advances. Listen returns a subscription that keeps its listener
 * registered until it is cancelled or destroyed. While there are listeners, work is queued on the
 * main run loop; when there are none, nothing is queued. The tests also cover listeners that
 * cancel and add others during a tick, and one that throws.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/ns/RunLoop.h"
#include "platform/ui/FrameTicker.h"
#include "platform/ui/ScrollView.h"
#include "tests/ui/ScrollFixture.h"
#include "tests/ui/harness/UiHarness.h"

namespace {

using ui::FrameTicker;

class FrameTickerTest : public ::testing::Test {
 protected:
  uitest::UiHarness ui;
  std::vector<double> ticks;
};

TEST_F(FrameTickerTest, ListenersAreCalledAtTheFrameIntervalOfTheManualClock) {
  const double start = ui.Now();
  auto subscription = FrameTicker::Listen([&](double now) { ticks.push_back(now - start); });
  // The extra nanosecond puts the fifth tick's time inside the advance despite rounding, so
  // exactly 5 ticks fall due.
  ui.Advance(5 * FrameTicker::kFrameInterval + 1e-9);
  ASSERT_EQ(ticks.size(), 5u);
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    EXPECT_NEAR(ticks[i], static_cast<double>(i + 1) * FrameTicker::kFrameInterval, 1e-6) << i;
  }
}

TEST_F(FrameTickerTest, NothingIsQueuedOnceNobodyListens) {
  {
    auto subscription = FrameTicker::Listen([&](double now) { ticks.push_back(now); });
    EXPECT_TRUE(ns::RunLoop::Main()->TimeUntilNextItem().has_value());
  }
  // The subscription was destroyed at the end of its block, which is expected to unregister the
  // listener and dequeue the ticker's run loop item.
  EXPECT_EQ(FrameTicker::ListenerCount(), 0u);
  EXPECT_FALSE(ns::RunLoop::Main()->TimeUntilNextItem().has_value());
  ui.Advance(1);
  EXPECT_TRUE(ticks.empty());
}

TEST_F(FrameTickerTest, AListenerMayStopItselfAndStartAnotherDuringATick) {
  FrameTicker::Subscription first;
  FrameTicker::Subscription second;
  int firstCalls = 0;
  int secondCalls = 0;
  // This listener cancels its own subscription and registers a second one from inside its first
  // tick.
  first = FrameTicker::Listen([&](double) {
    ++firstCalls;
    first.Cancel();
    second = FrameTicker::Listen([&](double) { ++secondCalls; });
  });
  ui.Advance(FrameTicker::kFrameInterval + 1e-9);
  EXPECT_EQ(firstCalls, 1);
  EXPECT_EQ(secondCalls, 0);  // added during the tick: first called on the next one
  // Two more intervals give the second listener two calls, and the first listener, cancelled, is
  // not called again.
  ui.Advance(2 * FrameTicker::kFrameInterval);
  EXPECT_EQ(firstCalls, 1);
  EXPECT_EQ(secondCalls, 2);
  EXPECT_FALSE(first.Active());
  EXPECT_TRUE(second.Active());
}

// A listener that throws at every frame, called before a scroll view's deceleration: each tick's
// failure reaches the test, and the deceleration still runs to its rest.
using FrameTickerFailureTest = uitest::ScrollFixture;

TEST_F(FrameTickerFailureTest, AThrowingListenerStopsNeitherTheTickerNorTheOthers) {
  auto view = ui::View::Create<ui::ScrollView>(ui::Rect(0, 20, 320, 400));
  view->SetContentSize({320, 5000});
  root->AddSubview(view);
  bool armed = false;
  // Listening first, so that it is called before the deceleration at every tick.
  auto failing = FrameTicker::Listen([&](double) {
    if (armed) throw std::runtime_error("a listener failed");
  });
  Flick({160, 400}, 0, -150);
  ASSERT_TRUE(view->Decelerating());
  const double atLift = view->ContentOffset().y;
  armed = true;
  int failures = 0;
  // The 600-frame cap ends the loop if the deceleration never stops, and each throw escapes
  // Advance to be counted here.
  for (int frame = 0; frame < 600 && view->Decelerating(); ++frame) {
    try {
      ui.Advance(FrameTicker::kFrameInterval);
    } catch (const std::runtime_error&) {
      ++failures;
    }
  }
  EXPECT_GT(failures, 10) << "the ticker stopped after a failing tick";
  EXPECT_FALSE(view->Decelerating()) << "the deceleration stood still";
  EXPECT_GT(view->ContentOffset().y, atLift + 100);
}

}  // namespace
