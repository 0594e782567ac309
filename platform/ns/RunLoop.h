#pragma once
// The main run loop: work items posted from any thread, timers, and file-descriptor sources, all
// run on the main thread, in order of due time (equal due times in posting order). The desktop
// window pumps it in the application (RunUntilIdle, WaitForWork); tests pump it themselves on a
// manual clock (RunUntilIdle, Advance). Nothing else runs the application's main-thread work.
//
// The main thread is the thread that made the loop. At exit (and when a test's loop is shut down)
// posting becomes a no-op, waiting posters return, and sleeping threads are released, so a
// detached thread never touches a destroyed loop.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "platform/ns/Clock.h"

namespace ns {

class RunLoop {
 public:
  using Duration = Clock::Duration;
  using WorkItem = std::function<void()>;
  using TimerId = std::uint64_t;   // 0 is never a timer
  using SourceId = std::uint64_t;  // 0 is never a source

  // The calling thread becomes the loop's thread.
  explicit RunLoop(std::shared_ptr<Clock> clock);
  ~RunLoop();  // shuts down; pending work is dropped without running
  RunLoop(const RunLoop&) = delete;
  RunLoop& operator=(const RunLoop&) = delete;

  // The main run loop. The application installs one on its main thread at start; without that,
  // the first caller's thread gets one on the real clock.
  static std::shared_ptr<RunLoop> Main();
  // Installs a main run loop (null: a new default on next use) and returns the previous one.
  static std::shared_ptr<RunLoop> InstallMain(std::shared_ptr<RunLoop> loop);
  static bool IsMainThread();
  // The run loop of the calling thread: the main loop on the main thread; other threads have
  // none (null), as threads whose loop never runs: a source meant for one gets no callbacks.
  static std::shared_ptr<RunLoop> Current();

  // Posting, from any thread. Post runs the item on the loop's thread later; PostAndWait runs it
  // at once on the loop's thread and otherwise blocks until it has run there (or the loop shut
  // down); PostDelayed runs it when the loop's clock has moved on by delay.
  void Post(WorkItem item);
  void PostAndWait(WorkItem item);
  TimerId PostDelayed(Duration delay, WorkItem item);
  // Drops a posted item that has not run yet; false when it ran already or is unknown.
  bool Cancel(TimerId id);

  // Shorthands for the main run loop.
  static void PostToMain(WorkItem item);
  static void PostToMainAndWait(WorkItem item);
  static TimerId PostToMainDelayed(Duration delay, WorkItem item);

  // File-descriptor sources (loop's thread): the callback runs on the loop's thread when the
  // descriptor is readable. The loop does not own the descriptor.
  SourceId AddFdSource(int fd, std::function<void()> onReadable);
  void RemoveFdSource(SourceId id);

  // Pumping, on the loop's thread only (std::logic_error otherwise).
  // Polls the sources once, then runs every item that is due, including items those post that are
  // due too, until none is due. Returns how many items and source callbacks ran. An exception
  // thrown by an item leaves the loop and reaches the caller; the item is gone.
  std::size_t RunUntilIdle();
  // Manual clock only: moves time on by step, stopping at every timer and sleeper deadline on the
  // way and running what is due at each stop (RunUntilIdle), so that everything happens in time
  // order.
  void Advance(Duration step);
  // Blocks until an item is due, a post arrives, a source is readable, or maxWait passed; returns
  // at once on a manual clock (tests never wait on wall time).
  void WaitForWork(Duration maxWait);
  // How long until the next timer is due (zero when one is due now); none when nothing is queued.
  std::optional<Duration> TimeUntilNextItem() const;

  // Posting becomes a no-op, waiting posters return, queued items are dropped and the clock's
  // sleepers are released. Safe from any thread; done at exit for the main loop.
  void Shutdown();
  bool IsShutDown() const;

  Clock& GetClock() const { return *clock_; }
  const std::shared_ptr<Clock>& SharedClock() const { return clock_; }
  std::thread::id ThreadId() const { return thread_; }

 private:
  struct Source {
    SourceId id;
    int fd;
    std::shared_ptr<std::function<void()>> onReadable;
  };
  using Key = std::pair<Duration, TimerId>;  // due time, then posting order

  void CheckThread(const char* what) const;
  TimerId Enqueue(Duration delay, WorkItem item);
  std::optional<WorkItem> TakeDue();
  std::size_t RunDueItems();
  std::size_t PollSources(int timeoutMs);
  void Wake();

  const std::shared_ptr<Clock> clock_;
  const std::thread::id thread_;
  const int wakeFd_;  // eventfd written by posts, so WaitForWork returns
  mutable std::mutex mutex_;
  std::map<Key, WorkItem> queue_;
  TimerId nextId_ = 1;
  bool shutDown_ = false;
  std::vector<Source> sources_;  // loop's thread only
  SourceId nextSource_ = 1;
};

}  // namespace ns
