#pragma once
// A reachability object: asks the installed backend how one target (a host name or an IPv4
// address) can be reached, and, once scheduled on a run loop, calls its callback there with the
// new flags whenever they change. Releasing the object (dropping the last reference) ends its
// callbacks. The platform layer has one run loop, the main one, so that is where callbacks run.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/ReachabilityBackend.h"

namespace ns {
class RunLoop;
}  // namespace ns

namespace ui {

class Reachability {
 public:
  using Callback = std::function<void(std::uint32_t flags)>;

  // With the installed backend.
  static std::shared_ptr<Reachability> CreateWithName(std::u16string_view hostName);
  static std::shared_ptr<Reachability> CreateWithAddress(std::uint32_t ipv4Address);

  Reachability(ReachabilityBackend::Target target, std::shared_ptr<ReachabilityBackend> backend);
  ~Reachability();
  Reachability(const Reachability&) = delete;
  Reachability& operator=(const Reachability&) = delete;

  const ReachabilityBackend::Target& Target() const { return target_; }

  // False when the flags cannot be read; flags is then left alone. Any thread.
  bool GetFlags(std::uint32_t& flags);

  void SetCallback(Callback callback);
  // False when the object is scheduled already or there is no loop.
  bool ScheduleWithRunLoop(const std::shared_ptr<ns::RunLoop>& loop);
  void UnscheduleFromRunLoop();

 private:
  // What the backend's change handler reaches, so that it never outlives the object's state.
  struct State {
    std::mutex mutex;
    Callback callback;
    // The flags last reported to the callback (before any report, the first word read), to tell
    // a change. Later reads do not move it: a probe that reads between a change and its notice
    // must not hide that change from the callback.
    std::optional<std::uint32_t> reportedFlags;
  };

  static void NetworkChanged(const std::shared_ptr<State>& state,
                             ReachabilityBackend& backend, const ReachabilityBackend::Target& target);

  const ReachabilityBackend::Target target_;
  const std::shared_ptr<ReachabilityBackend> backend_;
  const std::shared_ptr<State> state_ = std::make_shared<State>();
  std::mutex scheduleMutex_;
  ReachabilityBackend::WatchId watch_ = 0;
};

}  // namespace ui
