#pragma once
// Whether the network can be reached, and how: asks the platform's reachability service about
// three kept targets (a remote host, the default route 0.0.0.0 standing for the internet, and
// the link-local network 169.254.0.0 standing for an ad-hoc Wi-Fi link), and forwards the
// service's change callbacks as one event. The kept objects are made on first use, under one
// lock, and kept for the process; their callbacks run on the main run loop.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ns/Event.h"
#include "rating/NetworkStatusKind.h"

namespace uydict {

class NetworkStatusProbe {
 public:
  struct EventArgs {};
  // Raised with no sender and empty arguments.
  using StatusChangedEvent = ns::Event<const void*, const EventArgs&>;

  static constexpr std::uint32_t kLinkLocalAddress = 0xA9FE0000;  // 169.254.0.0
  static constexpr std::uint32_t kDefaultRouteAddress = 0;        // 0.0.0.0
  static constexpr std::u16string_view kDefaultHostName = u"example.invalid";

  NetworkStatusProbe() = delete;

  // The remote host of ProbeRemoteHost, a setting of the application; it must be set before the
  // host is first probed, since the kept object asks about the name it was made for.
  static std::u16string HostName();
  static void SetHostName(std::u16string_view hostName);

  // Handlers are added and removed lock-free, from any thread.
  static StatusChangedEvent& StatusChanged();

  // Reachable, and either no connection needs establishing first or the way is cellular.
  static bool ReachableNow(std::uint32_t flags);
  // Asks about the host with an object of its own, released afterwards; false for no name.
  static bool CanReachHost(std::u16string_view host);
  // The service's callback: raises StatusChanged when it has handlers; the flags go no further.
  static void RaiseStatusChanged(std::uint32_t flags);

  // True exactly when the kept object's flags can be read and ReachableNow holds; flags is the
  // word read.
  static bool LinkLocalAvailable(std::uint32_t& flags);
  static bool DefaultRouteAvailable(std::uint32_t& flags);

  static NetworkStatusKind ProbeRemoteHost();
  static NetworkStatusKind ProbeInternet();
  static NetworkStatusKind ProbeLocalWifi();

  // Releases the kept objects and restores the default host name, so that a test starts from a
  // fresh platform with the backend it installed. The application never calls it.
  static void ResetForTests();
};

}  // namespace uydict
