#pragma once
// A reachability backend for tests: answers the flags it was told for each target (0 for a
// target it was told nothing about), fails the reads it is told to fail, records what it was
// asked, and tells its watchers of a change when the test says so, through their run loops.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "platform/ui/ReachabilityBackend.h"

namespace ui {

class ReachabilityScripted : public ReachabilityBackend {
 public:
  // Flags for the target from now on; none makes its reads fail.
  void SetFlags(const Target& target, std::optional<std::uint32_t> flags);
  // Posts every watcher's change handler to its loop; they run when the loop is pumped.
  void FireChange();

  // Every target asked about, in order.
  std::vector<Target> Reads() const;
  std::size_t WatchCount() const;

  std::optional<std::uint32_t> ReadFlags(const Target& target) override;
  WatchId StartWatching(const std::shared_ptr<ns::RunLoop>& loop, ChangeHandler changed) override;
  void StopWatching(WatchId id) override;

 private:
  mutable std::mutex mutex_;
  std::vector<std::pair<Target, std::optional<std::uint32_t>>> flags_;
  std::vector<Target> reads_;
  std::map<WatchId, std::pair<std::weak_ptr<ns::RunLoop>, ChangeHandler>> watches_;
  WatchId nextWatch_ = 1;
};

}  // namespace ui
