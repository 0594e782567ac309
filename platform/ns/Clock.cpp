#include "platform/ns/Clock.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace ns {

namespace {
// The clock on which the current thread holds its busy mark, if any.
// A thread that ends while still counted busy (a plain thread that slept through the clock and
// returned) gives its mark back here, or every later Advance would wait for it forever.
struct BusyMark {
  std::shared_ptr<Clock> clock;
  ~BusyMark() {
    if (clock) clock->UnmarkBusy();
  }
};
thread_local BusyMark t_busy;
}  // namespace

Clock::Clock(Kind kind) : kind_(kind), origin_(std::chrono::steady_clock::now()) {}

std::shared_ptr<Clock> Clock::Real() { return std::make_shared<Clock>(Kind::Real); }
std::shared_ptr<Clock> Clock::Manual() { return std::make_shared<Clock>(Kind::Manual); }

Clock::Duration Clock::Now() const {
  if (kind_ == Kind::Real) {
    return std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now() - origin_);
  }
  std::lock_guard lock(mutex_);
  return now_;
}

void Clock::WaitUntilSettledLocked(std::unique_lock<std::mutex>& lock) {
  busyCv_.wait(lock, [this] { return busy_ == 0 || released_; });
}

void Clock::WaitUntilSettled() {
  if (kind_ == Kind::Real) return;
  std::unique_lock lock(mutex_);
  WaitUntilSettledLocked(lock);
}

void Clock::Advance(Duration step) {
  if (kind_ != Kind::Manual) throw std::logic_error("only a manual clock can be advanced");
  if (step < Duration::zero()) throw std::logic_error("a clock cannot go back");
  std::unique_lock lock(mutex_);
  // Threads still on their way to a sleep must get there first, or their deadline would be
  // measured from the new time.
  WaitUntilSettledLocked(lock);
  now_ += step;
  bool woke = false;
  for (auto it = sleepers_.begin(); it != sleepers_.end();) {
    if ((*it)->deadline <= now_) {
      (*it)->woken = true;
      ++busy_;  // the sleeper adopts this mark when it wakes
      it = sleepers_.erase(it);
      woke = true;
    } else {
      ++it;
    }
  }
  if (woke) sleepersCv_.notify_all();
  WaitUntilSettledLocked(lock);
}

std::optional<Clock::Duration> Clock::NextSleeperDeadline() const {
  std::lock_guard lock(mutex_);
  std::optional<Duration> next;
  for (const Sleeper* s : sleepers_) {
    if (!next || s->deadline < *next) next = s->deadline;
  }
  return next;
}

void Clock::SleepUntil(Duration deadline) {
  std::unique_lock lock(mutex_);
  if (released_) return;
  if (kind_ == Kind::Real) {
    // The mark is only bookkeeping on the real clock; drop it like the manual clock does.
    lock.unlock();
    ReachedStopPoint();
    lock.lock();
    sleepersCv_.wait_until(lock, origin_ + deadline, [this] { return released_; });
    return;
  }
  if (deadline <= now_) return;  // no stop point: the thread goes on running
  Sleeper sleeper{deadline};
  sleepers_.push_back(&sleeper);
  // A sleep is a stop point; the mark must go only after the sleeper is listed, so that a settled
  // clock always knows the deadline.
  std::shared_ptr<Clock> held = std::move(t_busy.clock);
  if (held.get() == this) {
    if (--busy_ == 0) busyCv_.notify_all();
  } else if (held) {
    lock.unlock();
    held->UnmarkBusy();
    lock.lock();
  }
  sleepersCv_.wait(lock, [&] { return sleeper.woken || released_; });
  if (!sleeper.woken) {
    sleepers_.erase(std::remove(sleepers_.begin(), sleepers_.end(), &sleeper), sleepers_.end());
    return;
  }
  t_busy.clock = shared_from_this();  // Advance counted this thread as busy when it woke it
}

void Clock::Release() {
  std::lock_guard lock(mutex_);
  released_ = true;
  sleepersCv_.notify_all();
  busyCv_.notify_all();
}

bool Clock::IsReleased() const {
  std::lock_guard lock(mutex_);
  return released_;
}

void Clock::MarkBusy() {
  std::lock_guard lock(mutex_);
  ++busy_;
}

void Clock::UnmarkBusy() {
  std::lock_guard lock(mutex_);
  if (busy_ > 0 && --busy_ == 0) busyCv_.notify_all();
}

void Clock::AdoptBusyMark() {
  std::shared_ptr<Clock> previous = std::exchange(t_busy.clock, shared_from_this());
  if (previous) previous->UnmarkBusy();
}

std::shared_ptr<Clock> Clock::ReachedStopPoint() {
  std::shared_ptr<Clock> held = std::move(t_busy.clock);
  t_busy.clock.reset();
  if (held) held->UnmarkBusy();
  return held;
}

std::shared_ptr<Clock> Clock::ThreadMark() { return t_busy.clock; }

}  // namespace ns
