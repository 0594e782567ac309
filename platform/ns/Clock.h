#pragma once
// Monotonic time for the run loop, timers and sleeping threads. The application runs on the real
// clock; tests run on a manual one that only moves when told, so that they advance 9 ms or 0.3 s
// and get the same interleaving every time.
//
// The manual clock also keeps background threads in step with the test that drives it: a thread
// counts as busy from its start (BackgroundThread::Start) or from being woken by Advance until it
// reaches its next stop point: a sleep, a post to the main run loop, or its end (and the end of a
// thread-pool work item). Advance waits for busy threads before and after it moves time, so that a
// test's Advance followed by RunUntilIdle sees every post that the woken threads make. A thread
// that posts and waits becomes busy again once the main thread has run its work; one that goes on
// after a plain post is no longer waited for. A busy thread that waits for the test's thread in
// any other way (a lock it holds, say) holds Advance up.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace ns {

class Clock : public std::enable_shared_from_this<Clock> {
 public:
  using Duration = std::chrono::nanoseconds;
  enum class Kind { Real, Manual };

  explicit Clock(Kind kind);
  static std::shared_ptr<Clock> Real();
  static std::shared_ptr<Clock> Manual();  // starts at zero

  Clock(const Clock&) = delete;
  Clock& operator=(const Clock&) = delete;

  bool IsManual() const { return kind_ == Kind::Manual; }

  // Time since an arbitrary origin (the manual clock's origin is its creation).
  Duration Now() const;

  // Manual clock only (throws std::logic_error otherwise; a negative step is an error too): waits
  // until no thread is busy, moves time, wakes every sleeper whose deadline has come and waits
  // until each of them has reached its next stop point.
  void Advance(Duration step);

  // Waits until no thread is busy (manual clock); returns at once on the real clock.
  void WaitUntilSettled();

  // The earliest deadline of a thread sleeping on this clock, if any.
  std::optional<Duration> NextSleeperDeadline() const;

  // Blocks the calling thread until the clock reaches the deadline, or until Release. A deadline
  // already reached returns at once. Called on the thread that drives a manual clock this would
  // never return, so BackgroundThread::Sleep advances the clock there instead.
  void SleepUntil(Duration deadline);

  // Ends every sleep now and makes later ones return at once; Advance no longer waits. Used when
  // the run loop that owns the clock shuts down (at exit, or at the end of a test).
  void Release();
  bool IsReleased() const;

  // Busy accounting (see above). MarkBusy counts one more thread as busy; the thread takes the mark
  // over with AdoptBusyMark (a mark that no thread will adopt is dropped with UnmarkBusy).
  // ReachedStopPoint drops the calling thread's mark, if any, and returns the clock it was on.
  void MarkBusy();
  void UnmarkBusy();
  void AdoptBusyMark();
  static std::shared_ptr<Clock> ReachedStopPoint();
  // The clock on which the calling thread holds its mark, or null; changes nothing.
  static std::shared_ptr<Clock> ThreadMark();

 private:
  struct Sleeper {
    Duration deadline;
    bool woken = false;
  };

  void WaitUntilSettledLocked(std::unique_lock<std::mutex>& lock);

  const Kind kind_;
  const std::chrono::steady_clock::time_point origin_;
  mutable std::mutex mutex_;
  std::condition_variable sleepersCv_;
  std::condition_variable busyCv_;
  Duration now_{0};
  std::vector<Sleeper*> sleepers_;  // threads sleeping on the manual clock
  std::size_t busy_ = 0;
  bool released_ = false;
};

}  // namespace ns
