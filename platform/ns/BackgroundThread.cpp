/*
 * Runs detached threads counted in one process-wide census and tied to the main run loop's clock.
 * Start counts a thread and marks the clock busy before the thread exists; the thread adopts that
 * mark, runs its body, then drops the mark and leaves the count, waking WaitForAll. Sleep goes
 * through the same clock.
 */
#include "platform/ns/BackgroundThread.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/ns/RunLoop.h"
#include "platform/ns/RunReporting.h"

namespace ns {

namespace {

struct Census {
  std::mutex mutex;
  std::condition_variable ended;
  std::size_t running = 0;
};

Census& TheCensus() {
  static auto* census = new Census;  // never destroyed: threads still end during exit
  return *census;
}

}  // namespace

void BackgroundThread::Start(std::function<void()> body) {
  std::shared_ptr<Clock> clock = RunLoop::Main()->SharedClock();
  Census& census = TheCensus();
  {
    std::lock_guard lock(census.mutex);
    // Counted before the thread exists, so a WaitForAll right after Start already waits for it.
    ++census.running;
  }
  clock->MarkBusy();  // busy until its first stop point
  try {
    std::thread([clock, body = std::move(body), &census]() mutable {
      clock->AdoptBusyMark();
      RunReportingFailure(body, "background thread");
      body = nullptr;  // its captures go before the thread counts as ended
      Clock::ReachedStopPoint();
      std::lock_guard lock(census.mutex);
      --census.running;
      census.ended.notify_all();
    }).detach();
  } catch (...) {
    // No thread was started, so nobody would ever drop the mark and the count: they are given back
    // here before the exception goes on to the caller.
    clock->UnmarkBusy();
    std::lock_guard lock(census.mutex);
    --census.running;
    census.ended.notify_all();
    throw;
  }
}

void BackgroundThread::Sleep(Clock::Duration duration) {
  std::shared_ptr<RunLoop> loop = RunLoop::Main();
  Clock& clock = loop->GetClock();
  if (duration <= Clock::Duration::zero()) return;
  if (clock.IsManual() && loop->ThreadId() == std::this_thread::get_id()) {
    clock.Advance(duration);
    return;
  }
  clock.SleepUntil(clock.Now() + duration);
}

void BackgroundThread::WaitForAll() {
  Census& census = TheCensus();
  std::unique_lock lock(census.mutex);
  census.ended.wait(lock, [&] { return census.running == 0; });
}

std::size_t BackgroundThread::Running() {
  Census& census = TheCensus();
  std::lock_guard lock(census.mutex);
  return census.running;
}

}  // namespace ns
