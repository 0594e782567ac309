#pragma once
// Waiting in a test for what another thread does: polls the condition until it holds or the
// deadline passes, so that a broken wait fails the test instead of hanging it.
//
//   ASSERT_TRUE(testsupport::WaitUntil([&] { return started.load(); }));

#include <chrono>
#include <thread>

namespace testsupport {

// Far beyond any scheduling delay, even under a sanitizer on a busy machine, and well inside a
// test's own time limit.
inline constexpr std::chrono::seconds kWaitDeadline{20};

// True when the condition held before the deadline.
template <class Condition>
bool WaitUntil(Condition condition, std::chrono::steady_clock::duration timeout = kWaitDeadline) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::yield();
  }
  return true;
}

}  // namespace testsupport
