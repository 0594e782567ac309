#pragma once
// The IPv4 routing table as the kernel lists it (/proc/net/route), and what it says about
// reaching an address: the route a packet would take (the longest matching prefix among routes
// that are up on an interface that is up, then the lowest metric), whether that route goes
// through a gateway, and whether its interface is a cellular modem. Reading it sends nothing.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

class ReachabilityRouteTable {
 public:
  // Route flags of the kernel's table.
  static constexpr std::uint32_t kRouteUp = 0x1;
  static constexpr std::uint32_t kRouteGateway = 0x2;
  static constexpr std::uint32_t kRouteReject = 0x200;

  struct Route {
    std::string interfaceName;
    std::uint32_t destination = 0;  // host byte order, as the masks
    std::uint32_t gateway = 0;
    std::uint32_t mask = 0;
    std::uint32_t flags = 0;
    std::uint32_t metric = 0;
  };

  struct Interface {
    bool up = false;    // administratively up and with a carrier
    bool wwan = false;  // a cellular modem
  };
  using InterfaceState = std::function<Interface(const std::string& name)>;

  // The table's text; none when it is not such a table (no header with the columns used).
  // Lines that cannot be read are left out.
  static std::optional<ReachabilityRouteTable> Parse(std::string_view text);

  // An interface's state from the texts of its sysfs `flags`, `operstate` and `uevent` files.
  static Interface ParseInterface(std::string_view flagsText, std::string_view operStateText,
                                  std::string_view ueventText);

  const std::vector<Route>& Routes() const { return routes_; }

  // The route to the address; none when no usable route matches.
  std::optional<Route> RouteTo(std::uint32_t address, const InterfaceState& state) const;

  // The reachability flags for the address (ReachabilityFlags): reachable along a route that is
  // not a reject route, direct when the route has no gateway, over WWAN when its interface is a
  // modem; 0 when there is no such route. Loopback addresses are always reachable directly.
  std::uint32_t FlagsFor(std::uint32_t address, const InterfaceState& state) const;

 private:
  std::vector<Route> routes_;
};

}  // namespace desktop
