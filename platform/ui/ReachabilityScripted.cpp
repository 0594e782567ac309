/*
 * Answers reads from a per-target list searched linearly and logs every target read. It keeps
 * watches by increasing id. All of this sits under one mutex. FireChange copies the watchers out
 * under the lock and posts their handlers with the lock released, so the mutex is never held
 * across a loop's Post.
 */
#include "platform/ui/ReachabilityScripted.h"

#include <algorithm>

#include "platform/ns/RunLoop.h"

namespace ui {

void ReachabilityScripted::SetFlags(const Target& target, std::optional<std::uint32_t> flags) {
  std::lock_guard lock(mutex_);
  const auto it = std::find_if(flags_.begin(), flags_.end(),
                               [&](const auto& entry) { return entry.first == target; });
  if (it != flags_.end()) {
    // A second SetFlags for an equal target replaces its entry rather than adding another.
    it->second = flags;
  } else {
    flags_.emplace_back(target, flags);
  }
}

void ReachabilityScripted::FireChange() {
  std::vector<std::pair<std::weak_ptr<ns::RunLoop>, ChangeHandler>> watchers;
  {
    std::lock_guard lock(mutex_);
    for (const auto& [id, watch] : watches_) watchers.push_back(watch);
  }
  for (const auto& [weakLoop, handler] : watchers) {
    // A watcher whose run loop has gone is skipped.
    if (const auto loop = weakLoop.lock()) loop->Post(handler);
  }
}

std::vector<ReachabilityBackend::Target> ReachabilityScripted::Reads() const {
  std::lock_guard lock(mutex_);
  return reads_;
}

std::size_t ReachabilityScripted::WatchCount() const {
  std::lock_guard lock(mutex_);
  return watches_.size();
}

std::optional<std::uint32_t> ReachabilityScripted::ReadFlags(const Target& target) {
  std::lock_guard lock(mutex_);
  reads_.push_back(target);
  for (const auto& [t, flags] : flags_) {
    // A stored none is returned as it stands, which makes the read fail.
    if (t == target) return flags;
  }
  // A target never set reads as 0, where kReachable is clear, so it is not reachable.
  return 0u;
}

ReachabilityBackend::WatchId ReachabilityScripted::StartWatching(
    const std::shared_ptr<ns::RunLoop>& loop, ChangeHandler changed) {
  std::lock_guard lock(mutex_);
  // Ids start at 1, so no watch ever gets 0, the value that means none.
  const WatchId id = nextWatch_++;
  watches_.emplace(id, std::make_pair(std::weak_ptr<ns::RunLoop>(loop), std::move(changed)));
  return id;
}

void ReachabilityScripted::StopWatching(WatchId id) {
  std::lock_guard lock(mutex_);
  watches_.erase(id);
}

}  // namespace ui
