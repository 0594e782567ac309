#pragma once
// Background threads: detached, so the process never waits for them at exit. They sleep on the
// main run loop's clock, so in tests they follow the manual clock (see Clock.h for how Advance
// keeps them in step); at exit or at the end of a test their sleeps end at once and their posts
// to the main loop do nothing.

#include <cstddef>
#include <functional>

#include "platform/ns/Clock.h"

namespace ns {

class BackgroundThread {
 public:
  // Starts a thread that runs body and ends. An exception that leaves body is written to the
  // console; it does not end the process.
  static void Start(std::function<void()> body);

  // Sleeps on the main run loop's clock. On the main thread with a manual clock, where nobody
  // else could move the clock, the sleep moves it on by the duration instead.
  static void Sleep(Clock::Duration duration);

  // Blocks until every background thread started so far has ended (tests; at the end of a test
  // its loop is shut down first, so that sleeping threads end).
  static void WaitForAll();
  static std::size_t Running();
};

}  // namespace ns
