#include "platform/ns/RunLoop.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include "platform/ns/Installed.h"

namespace ns {

namespace {

Installed<RunLoop>& Slot() {
  static auto& slot = []() -> Installed<RunLoop>& {
    auto& made = Installed<RunLoop>::Leaked([] { return std::make_shared<RunLoop>(Clock::Real()); });
    // At exit detached threads may still post or sleep; they must find a loop that says no.
    std::atexit([] {
      if (auto loop = Slot().Peek()) loop->Shutdown();
    });
    return made;
  }();
  return slot;
}

// Signals a thread blocked in PostAndWait once its item has run or was dropped unrun.
struct Waiter {
  std::mutex mutex;
  std::condition_variable cv;
  bool done = false;
  bool ran = false;
  std::shared_ptr<Clock> mark;  // the poster's busy mark, given back when the item has run
};

struct Completion {
  std::shared_ptr<Waiter> waiter;
  bool ran = false;
  ~Completion() {
    // The poster is busy again from the moment its item has run, before it even wakes.
    if (ran && waiter->mark) waiter->mark->MarkBusy();
    std::lock_guard lock(waiter->mutex);
    waiter->done = true;
    waiter->ran = ran;
    waiter->cv.notify_all();
  }
};

}  // namespace

RunLoop::RunLoop(std::shared_ptr<Clock> clock)
    : clock_(std::move(clock)),
      thread_(std::this_thread::get_id()),
      wakeFd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  if (!clock_) throw std::invalid_argument("a run loop needs a clock");
  if (wakeFd_ < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
}

RunLoop::~RunLoop() {
  Shutdown();
  close(wakeFd_);
}

std::shared_ptr<RunLoop> RunLoop::Main() { return Slot().Get(); }

std::shared_ptr<RunLoop> RunLoop::InstallMain(std::shared_ptr<RunLoop> loop) {
  return Slot().Install(std::move(loop));
}

bool RunLoop::IsMainThread() {
  auto loop = Slot().Peek();
  return loop && loop->thread_ == std::this_thread::get_id();
}

std::shared_ptr<RunLoop> RunLoop::Current() {
  auto loop = Slot().Peek();
  if (loop && loop->thread_ == std::this_thread::get_id()) return loop;
  return nullptr;
}

void RunLoop::CheckThread(const char* what) const {
  if (std::this_thread::get_id() != thread_) {
    throw std::logic_error(std::string(what) + " must be called on the run loop's thread");
  }
}

void RunLoop::Wake() {
  const std::uint64_t one = 1;
  // A full counter already wakes the loop; nothing else can go wrong here.
  [[maybe_unused]] auto written = write(wakeFd_, &one, sizeof one);
}

RunLoop::TimerId RunLoop::Enqueue(Duration delay, WorkItem item) {
  const Duration due = clock_->Now() + std::max(delay, Duration::zero());
  TimerId id = 0;
  {
    std::lock_guard lock(mutex_);
    if (shutDown_) return 0;
    id = nextId_++;
    queue_.emplace(Key{due, id}, std::move(item));
  }
  Wake();
  return id;
}

void RunLoop::Post(WorkItem item) {
  Enqueue(Duration::zero(), std::move(item));
  Clock::ReachedStopPoint();
}

RunLoop::TimerId RunLoop::PostDelayed(Duration delay, WorkItem item) {
  const TimerId id = Enqueue(delay, std::move(item));
  Clock::ReachedStopPoint();
  return id;
}

void RunLoop::PostAndWait(WorkItem item) {
  if (std::this_thread::get_id() == thread_) {
    if (item) item();
    return;
  }
  auto waiter = std::make_shared<Waiter>();
  waiter->mark = Clock::ThreadMark();
  auto completion = std::make_shared<Completion>();
  completion->waiter = waiter;
  const TimerId id = Enqueue(Duration::zero(), [completion, item = std::move(item)] {
    // Marked as run even when the item throws: the poster is released either way.
    completion->ran = true;
    if (item) item();
  });
  completion.reset();  // from now on only the queued item holds it
  Clock::ReachedStopPoint();
  if (id == 0) return;  // shut down: nothing was queued
  std::unique_lock lock(waiter->mutex);
  waiter->cv.wait(lock, [&] { return waiter->done; });
  if (waiter->ran && waiter->mark) waiter->mark->AdoptBusyMark();
}

bool RunLoop::Cancel(TimerId id) {
  WorkItem dropped;
  {
    std::lock_guard lock(mutex_);
    auto it = std::find_if(queue_.begin(), queue_.end(),
                           [id](const auto& entry) { return entry.first.second == id; });
    if (it == queue_.end()) return false;
    dropped = std::move(it->second);
    queue_.erase(it);
  }
  return true;  // the item is destroyed here, outside the lock
}

void RunLoop::PostToMain(WorkItem item) { Main()->Post(std::move(item)); }
void RunLoop::PostToMainAndWait(WorkItem item) { Main()->PostAndWait(std::move(item)); }
RunLoop::TimerId RunLoop::PostToMainDelayed(Duration delay, WorkItem item) {
  return Main()->PostDelayed(delay, std::move(item));
}

RunLoop::SourceId RunLoop::AddFdSource(int fd, std::function<void()> onReadable) {
  CheckThread("AddFdSource");
  const SourceId id = nextSource_++;
  sources_.push_back(
      {id, fd, std::make_shared<std::function<void()>>(std::move(onReadable))});
  return id;
}

void RunLoop::RemoveFdSource(SourceId id) {
  CheckThread("RemoveFdSource");
  std::erase_if(sources_, [id](const Source& s) { return s.id == id; });
}

std::size_t RunLoop::PollSources(int timeoutMs) {
  std::vector<pollfd> fds;
  fds.push_back({wakeFd_, POLLIN, 0});
  for (const Source& s : sources_) fds.push_back({s.fd, POLLIN, 0});
  const std::vector<Source> polled = sources_;
  int ready = poll(fds.data(), static_cast<nfds_t>(fds.size()), timeoutMs);
  if (ready <= 0) return 0;
  if (fds[0].revents != 0) {
    std::uint64_t count = 0;
    [[maybe_unused]] auto got = read(wakeFd_, &count, sizeof count);
  }
  std::size_t ran = 0;
  for (std::size_t i = 0; i < polled.size(); ++i) {
    if ((fds[i + 1].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
    // A callback may remove sources; a removed one is not called any more.
    const SourceId id = polled[i].id;
    if (std::none_of(sources_.begin(), sources_.end(), [id](const Source& s) { return s.id == id; })) {
      continue;
    }
    if (*polled[i].onReadable) (*polled[i].onReadable)();
    ++ran;
  }
  return ran;
}

std::optional<RunLoop::WorkItem> RunLoop::TakeDue() {
  const Duration now = clock_->Now();
  std::lock_guard lock(mutex_);
  if (queue_.empty() || queue_.begin()->first.first > now) return std::nullopt;
  WorkItem item = std::move(queue_.begin()->second);
  queue_.erase(queue_.begin());
  return item;
}

std::size_t RunLoop::RunDueItems() {
  std::size_t ran = 0;
  while (auto item = TakeDue()) {
    ++ran;
    if (*item) (*item)();
  }
  return ran;
}

std::size_t RunLoop::RunUntilIdle() {
  CheckThread("RunUntilIdle");
  const std::size_t fromSources = PollSources(0);
  return fromSources + RunDueItems();
}

void RunLoop::Advance(Duration step) {
  CheckThread("Advance");
  if (!clock_->IsManual()) throw std::logic_error("only a run loop on a manual clock can be advanced");
  if (step < Duration::zero()) throw std::logic_error("a clock cannot go back");
  const Duration target = clock_->Now() + step;
  RunUntilIdle();
  for (;;) {
    // Settle and drain at the present time: work that ran may release threads that post again.
    do {
      clock_->WaitUntilSettled();
    } while (RunDueItems() > 0);
    const Duration now = clock_->Now();
    if (now >= target) return;
    std::optional<Duration> next = clock_->NextSleeperDeadline();
    {
      std::lock_guard lock(mutex_);
      if (!queue_.empty() && (!next || queue_.begin()->first.first < *next)) {
        next = queue_.begin()->first.first;
      }
    }
    const Duration stop = next && *next < target ? std::max(*next, now) : target;
    clock_->Advance(stop - now);
  }
}

void RunLoop::WaitForWork(Duration maxWait) {
  CheckThread("WaitForWork");
  if (clock_->IsManual()) return;
  Duration wait = maxWait;
  if (auto next = TimeUntilNextItem()) wait = std::min(wait, *next);
  if (wait <= Duration::zero()) return;
  // Round up, so a timer is never polled for a moment too early and spun on.
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(wait).count();
  std::vector<pollfd> fds;
  fds.push_back({wakeFd_, POLLIN, 0});
  for (const Source& s : sources_) fds.push_back({s.fd, POLLIN, 0});
  int timeout = static_cast<int>(std::min<long long>(ms, 1'000'000));
  if (poll(fds.data(), static_cast<nfds_t>(fds.size()), timeout) > 0 && fds[0].revents != 0) {
    std::uint64_t count = 0;
    [[maybe_unused]] auto got = read(wakeFd_, &count, sizeof count);
  }
}

std::optional<RunLoop::Duration> RunLoop::TimeUntilNextItem() const {
  const Duration now = clock_->Now();
  std::lock_guard lock(mutex_);
  if (queue_.empty()) return std::nullopt;
  return std::max(queue_.begin()->first.first - now, Duration::zero());
}

void RunLoop::Shutdown() {
  std::map<Key, WorkItem> dropped;
  {
    std::lock_guard lock(mutex_);
    shutDown_ = true;
    dropped.swap(queue_);
  }
  // Dropping the items releases their waiting posters; it happens outside the lock, since an
  // item's captures may post while they are destroyed.
  dropped.clear();
  clock_->Release();
}

bool RunLoop::IsShutDown() const {
  std::lock_guard lock(mutex_);
  return shutDown_;
}

}  // namespace ns
