#include "platform/ui/FrameTicker.h"

#include <chrono>
#include <exception>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/ns/RunLoop.h"

namespace ui {

namespace {

struct TickerState {
  std::map<std::uint64_t, std::shared_ptr<FrameTicker::Listener>> listeners;
  std::uint64_t nextId = 1;
  std::uint64_t frames = 0;
  // The loop the next tick is queued on; a test that installs a new main loop drops the old
  // one's queue, so a tick queued there never comes and one is queued anew.
  std::weak_ptr<ns::RunLoop> loop;
  ns::RunLoop::TimerId timer = 0;
};

TickerState& State() {
  static TickerState state;
  return state;
}

constexpr auto kInterval = std::chrono::duration_cast<ns::Clock::Duration>(
    std::chrono::duration<double>(FrameTicker::kFrameInterval));

void Schedule();

void Tick() {
  auto& state = State();
  state.timer = 0;
  state.loop.reset();
  if (state.listeners.empty()) return;
  ++state.frames;
  const auto main = ns::RunLoop::Main();
  const double now = std::chrono::duration<double>(main->GetClock().Now()).count();
  // Called from a copy, so that listeners may come and go during the tick; one that went is not
  // called any more. A listener that throws keeps neither the others from their frame nor the
  // ticker from the next one (else every deceleration would stand still from then on); the first
  // failure goes on to whoever runs the loop once the tick is done.
  std::exception_ptr failure;
  const auto snapshot = state.listeners;
  for (const auto& [id, listener] : snapshot) {
    if (state.listeners.count(id) == 0) continue;
    try {
      (*listener)(now);
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  Schedule();
  if (failure) std::rethrow_exception(failure);
}

void Schedule() {
  auto& state = State();
  if (state.listeners.empty()) return;
  const auto main = ns::RunLoop::Main();
  if (state.timer != 0 && state.loop.lock() == main) return;
  state.loop = main;
  state.timer = main->PostDelayed(kInterval, Tick);
}

void Unlisten(std::uint64_t id) {
  auto& state = State();
  state.listeners.erase(id);
  if (state.listeners.empty() && state.timer != 0) {
    if (const auto loop = state.loop.lock()) loop->Cancel(state.timer);
    state.timer = 0;
    state.loop.reset();
  }
}

}  // namespace

FrameTicker::Subscription::Subscription(Subscription&& other) noexcept
    : id_(std::exchange(other.id_, 0)) {}

FrameTicker::Subscription& FrameTicker::Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    Cancel();
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

FrameTicker::Subscription::~Subscription() { Cancel(); }

void FrameTicker::Subscription::Cancel() {
  if (id_ != 0) Unlisten(std::exchange(id_, 0));
}

bool FrameTicker::Subscription::Active() const {
  return id_ != 0 && State().listeners.count(id_) != 0;
}

FrameTicker::Subscription FrameTicker::Listen(Listener listener) {
  auto& state = State();
  const auto id = state.nextId++;
  state.listeners.emplace(id, std::make_shared<Listener>(std::move(listener)));
  Schedule();
  return Subscription(id);
}

std::size_t FrameTicker::ListenerCount() { return State().listeners.size(); }

std::uint64_t FrameTicker::FrameCount() { return State().frames; }

}  // namespace ui
