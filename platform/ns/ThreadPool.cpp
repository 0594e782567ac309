#include "platform/ns/ThreadPool.h"

#include <algorithm>
#include <cstdlib>
#include <thread>

#include "platform/ns/Clock.h"
#include "platform/ns/RunReporting.h"

namespace ns {

ThreadPool::ThreadPool(std::size_t threads) : state_(std::make_shared<State>()) {
  for (std::size_t i = 0; i < std::max<std::size_t>(threads, 1); ++i) {
    std::thread([state = state_] { Work(state); }).detach();
  }
}

ThreadPool::~ThreadPool() { Stop(); }

void ThreadPool::Stop() {
  std::deque<WorkItem> dropped;
  {
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
    dropped.swap(state_->queue);
    state_->workAvailable.notify_all();
    state_->drained.notify_all();
  }
}

std::shared_ptr<ThreadPool> ThreadPool::Shared() {
  // Never destroyed: workers may still be running while the process exits.
  static std::shared_ptr<ThreadPool>* pool = [] {
    auto* made = new std::shared_ptr<ThreadPool>(std::make_shared<ThreadPool>(
        std::clamp<std::size_t>(std::thread::hardware_concurrency(), 2, 8)));
    // Work still queued at exit would run against a process that is being torn down.
    std::atexit([] { (*pool)->Stop(); });
    return made;
  }();
  return *pool;
}

void ThreadPool::QueueWorkItem(WorkItem item) {
  std::lock_guard lock(state_->mutex);
  if (state_->stopping) return;
  state_->queue.push_back(std::move(item));
  state_->workAvailable.notify_one();
}

bool ThreadPool::Drained() const {
  return state_->stopping || (state_->queue.empty() && state_->active == 0);
}

void ThreadPool::WaitUntilDrained() {
  std::unique_lock lock(state_->mutex);
  state_->drained.wait(lock, [this] { return Drained(); });
}

bool ThreadPool::WaitUntilDrained(std::chrono::milliseconds limit) {
  std::unique_lock lock(state_->mutex);
  return state_->drained.wait_for(lock, limit, [this] { return Drained(); });
}

void ThreadPool::Work(const std::shared_ptr<State>& state) {
  std::unique_lock lock(state->mutex);
  for (;;) {
    state->workAvailable.wait(lock, [&] { return state->stopping || !state->queue.empty(); });
    if (state->stopping) return;
    WorkItem item = std::move(state->queue.front());
    state->queue.pop_front();
    ++state->active;
    lock.unlock();
    RunReportingFailure(item, "work item");
    item = nullptr;  // its captures go before the pool counts as drained
    // The end of a work item is a stop point for a thread that a manual clock woke.
    Clock::ReachedStopPoint();
    lock.lock();
    --state->active;
    if (state->queue.empty() && state->active == 0) state->drained.notify_all();
  }
}

}  // namespace ns
