#include "platform/ui/Reachability.h"

#include <utility>

namespace ui {

std::shared_ptr<Reachability> Reachability::CreateWithName(std::u16string_view hostName) {
  return std::make_shared<Reachability>(ReachabilityBackend::Target::Host(std::u16string(hostName)),
                                        ReachabilityBackend::Installed());
}

std::shared_ptr<Reachability> Reachability::CreateWithAddress(std::uint32_t ipv4Address) {
  return std::make_shared<Reachability>(ReachabilityBackend::Target::Ipv4(ipv4Address),
                                        ReachabilityBackend::Installed());
}

Reachability::Reachability(ReachabilityBackend::Target target,
                           std::shared_ptr<ReachabilityBackend> backend)
    : target_(std::move(target)), backend_(std::move(backend)) {}

Reachability::~Reachability() { UnscheduleFromRunLoop(); }

bool Reachability::GetFlags(std::uint32_t& flags) {
  const std::optional<std::uint32_t> read = backend_->ReadFlags(target_);
  if (!read) return false;
  flags = *read;
  std::lock_guard lock(state_->mutex);
  if (!state_->reportedFlags) state_->reportedFlags = read;
  return true;
}

void Reachability::SetCallback(Callback callback) {
  std::lock_guard lock(state_->mutex);
  state_->callback = std::move(callback);
}

bool Reachability::ScheduleWithRunLoop(const std::shared_ptr<ns::RunLoop>& loop) {
  if (!loop) return false;
  std::lock_guard lock(scheduleMutex_);
  if (watch_ != 0) return false;
  // The handler holds the state and the backend, not the object, which may go first.
  watch_ = backend_->StartWatching(
      loop, [weak = std::weak_ptr<State>(state_), backend = std::weak_ptr<ReachabilityBackend>(backend_),
             target = target_] {
        const auto state = weak.lock();
        const auto strongBackend = backend.lock();
        if (state && strongBackend) NetworkChanged(state, *strongBackend, target);
      });
  return true;
}

void Reachability::UnscheduleFromRunLoop() {
  std::lock_guard lock(scheduleMutex_);
  if (watch_ == 0) return;
  backend_->StopWatching(std::exchange(watch_, 0));
}

void Reachability::NetworkChanged(const std::shared_ptr<State>& state,
                                  ReachabilityBackend& backend,
                                  const ReachabilityBackend::Target& target) {
  // A failed read counts as no way to the target. The backend is asked without the lock held:
  // resolving a host name may take a while.
  const std::uint32_t flags = backend.ReadFlags(target).value_or(0);
  Callback callback;
  {
    std::lock_guard lock(state->mutex);
    if (state->reportedFlags == flags) return;  // the change did not concern this target
    state->reportedFlags = flags;
    callback = state->callback;
  }
  if (callback) callback(flags);
}

}  // namespace ui
