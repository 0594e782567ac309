#pragma once
// The thread pool for work items. Its workers are detached: the process does not wait for them at
// exit, and work still queued then is dropped. Tests wait until the pool is drained.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace ns {

class ThreadPool {
 public:
  using WorkItem = std::function<void()>;

  explicit ThreadPool(std::size_t threads);
  ~ThreadPool();  // stops taking work; queued items are dropped, running ones finish on their own
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;

  // The process's pool (a few workers, at least two).
  static std::shared_ptr<ThreadPool> Shared();

  // Queues an item; it runs on a worker. An exception that leaves an item is written to the
  // console and the worker goes on.
  void QueueWorkItem(WorkItem item);

  // Blocks until no item is queued or running. Not from a worker of this pool.
  void WaitUntilDrained();
  // The same with a time limit (wall time), for the end of the process, which must not hang on
  // an item that never finishes: false when the limit ran out first.
  bool WaitUntilDrained(std::chrono::milliseconds limit);

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable workAvailable;
    std::condition_variable drained;
    std::deque<WorkItem> queue;
    std::size_t active = 0;
    bool stopping = false;
  };
  static void Work(const std::shared_ptr<State>& state);
  bool Drained() const;  // under state_->mutex
  void Stop();

  std::shared_ptr<State> state_;
};

}  // namespace ns
