/*
 * Keeps one process-wide ProbeState behind a function-local static, and fills its three
 * reachability slots lazily under its mutex: each slot is created once, given RaiseStatusChanged
 * as its callback and scheduled on the main run loop. The probes copy the kept object out of the
 * lock, read its flags, and turn them into a NetworkStatusKind with ReachableNow and the direct
 * and WWAN bits. CanReachHost alone builds a throwaway object that is neither kept nor scheduled.
 * ResetForTests empties the slots, so the next probe creates and schedules fresh objects.
 */
#include "rating/NetworkStatusProbe.h"

#include <memory>
#include <mutex>

#include "platform/ns/RunLoop.h"
#include "platform/ui/Reachability.h"
#include "platform/ui/ReachabilityFlags.h"

namespace uydict {

namespace {

using ui::Reachability;
using ui::ReachabilityFlags;

// A slot stays empty until its target is first probed; the host slot is created for whatever
// hostName holds at that moment.
struct ProbeState {
  std::mutex mutex;  // over everything below
  std::u16string hostName{NetworkStatusProbe::kDefaultHostName};
  std::shared_ptr<Reachability> linkLocal;
  std::shared_ptr<Reachability> defaultRoute;
  std::shared_ptr<Reachability> host;
};

// Function-local static initialisation makes the first caller on any thread create the single
// state.
ProbeState& State() {
  static auto* state = new ProbeState;  // never destroyed: callbacks may come during exit
  return *state;
}

// The platform layer has one run loop, the main one; it gets the callbacks of every kept object
// whichever thread made it.
void Schedule(Reachability& reachability) {
  reachability.SetCallback(&NetworkStatusProbe::RaiseStatusChanged);
  reachability.ScheduleWithRunLoop(ns::RunLoop::Main());
}

// The pointer-to-member slot lets one function serve both address targets; the lock covers only
// creation, and the returned copy lets the caller read flags without holding it.
std::shared_ptr<Reachability> KeptAddress(std::shared_ptr<Reachability> ProbeState::*slot,
                                          std::uint32_t address) {
  ProbeState& state = State();
  std::lock_guard lock(state.mutex);
  std::shared_ptr<Reachability>& kept = state.*slot;
  if (!kept) {
    kept = Reachability::CreateWithAddress(address);
    Schedule(*kept);
  }
  return kept;
}

bool Available(std::shared_ptr<Reachability> ProbeState::*slot, std::uint32_t address,
               std::uint32_t& flags) {
  const auto reachability = KeptAddress(slot, address);
  // If GetFlags fails the result is false and ReachableNow is never consulted.
  return reachability->GetFlags(flags) && NetworkStatusProbe::ReachableNow(flags);
}

}  // namespace

std::u16string NetworkStatusProbe::HostName() {
  std::lock_guard lock(State().mutex);
  return State().hostName;
}

void NetworkStatusProbe::SetHostName(std::u16string_view hostName) {
  std::lock_guard lock(State().mutex);
  State().hostName = hostName;
}

NetworkStatusProbe::StatusChangedEvent& NetworkStatusProbe::StatusChanged() {
  static auto* event = new StatusChangedEvent;  // never destroyed, as the state
  return *event;
}

// Example: kReachable with kConnectionRequired gives false, while kReachable with
// kConnectionRequired and kIsWWAN gives true.
bool NetworkStatusProbe::ReachableNow(std::uint32_t flags) {
  return (flags & ReachabilityFlags::kReachable) != 0 &&
         ((flags & ReachabilityFlags::kConnectionRequired) == 0 ||
          (flags & ReachabilityFlags::kIsWWAN) != 0);
}

bool NetworkStatusProbe::CanReachHost(std::u16string_view host) {
  if (host.empty()) return false;
  // The object is local, so it is released at return and never sends a callback.
  const auto reachability = Reachability::CreateWithName(host);
  std::uint32_t flags = 0;
  return reachability->GetFlags(flags) && ReachableNow(flags);
}

void NetworkStatusProbe::RaiseStatusChanged(std::uint32_t /*flags*/) {
  const StatusChangedEvent& event = StatusChanged();
  // Without handlers nothing is raised, so a callback arriving before anyone subscribes is
  // dropped.
  if (event.HasHandlers()) event.Raise(nullptr, EventArgs{});
}

bool NetworkStatusProbe::LinkLocalAvailable(std::uint32_t& flags) {
  return Available(&ProbeState::linkLocal, kLinkLocalAddress, flags);
}

bool NetworkStatusProbe::DefaultRouteAvailable(std::uint32_t& flags) {
  return Available(&ProbeState::defaultRoute, kDefaultRouteAddress, flags);
}

NetworkStatusKind NetworkStatusProbe::ProbeRemoteHost() {
  std::shared_ptr<Reachability> reachability;
  std::uint32_t flags = 0;
  bool read = false;
  {
    ProbeState& state = State();
    std::lock_guard lock(state.mutex);
    if (!state.host) {
      // The first read comes before the callback is set and the object scheduled.
      state.host = Reachability::CreateWithName(state.hostName);
      read = state.host->GetFlags(flags);
      Schedule(*state.host);
    } else {
      // On later calls only the pointer is copied under the lock, and GetFlags runs after the lock
      // is released.
      reachability = state.host;
    }
  }
  if (reachability) read = reachability->GetFlags(flags);
  if (!read || !ReachableNow(flags)) return NetworkStatusKind::NotReachable;
  // Example: flags that are reachable with kIsWWAN give the carrier kind, and reachable without it
  // give the Wi-Fi kind.
  if ((flags & ReachabilityFlags::kIsWWAN) != 0) return NetworkStatusKind::ReachableViaCarrierDataNetwork;
  return NetworkStatusKind::ReachableViaWiFiNetwork;
}

NetworkStatusKind NetworkStatusProbe::ProbeInternet() {
  std::uint32_t flags = 0;
  if (!DefaultRouteAvailable(flags)) return NetworkStatusKind::NotReachable;
  // A default route without a gateway leads nowhere beyond the local link.
  if ((flags & ReachabilityFlags::kIsDirect) != 0) return NetworkStatusKind::NotReachable;
  // This probe never returns the carrier kind; any route that is not direct counts as Wi-Fi.
  return NetworkStatusKind::ReachableViaWiFiNetwork;
}

NetworkStatusKind NetworkStatusProbe::ProbeLocalWifi() {
  std::uint32_t flags = 0;
  // Link-local counts only when it is reachable now and also direct; otherwise the result is
  // NotReachable even when it is reachable.
  if (LinkLocalAvailable(flags) && (flags & ReachabilityFlags::kIsDirect) != 0) {
    return NetworkStatusKind::ReachableViaWiFiNetwork;
  }
  return NetworkStatusKind::NotReachable;
}

void NetworkStatusProbe::ResetForTests() {
  std::shared_ptr<Reachability> linkLocal, defaultRoute, host;
  {
    ProbeState& state = State();
    std::lock_guard lock(state.mutex);
    linkLocal = std::move(state.linkLocal);
    defaultRoute = std::move(state.defaultRoute);
    host = std::move(state.host);
    state.linkLocal.reset();
    state.defaultRoute.reset();
    state.host.reset();
    // With the name restored, the next ProbeRemoteHost creates its kept object for the default
    // host.
    state.hostName = kDefaultHostName;
  }
  // Released outside the lock: releasing stops the backend's watch.
}

}  // namespace uydict
