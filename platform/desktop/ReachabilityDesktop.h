#pragma once
// The desktop's reachability backend. It answers from the IPv4 routing table and the state of
// the interfaces (/proc/net/route, /sys/class/net) and resolves host names through a resolver
// it is given; it sends no traffic of its own. Changes come from a netlink socket that listens
// to the kernel's link, address and route notices, read on the watcher's run loop.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ReachabilityBackend.h"
#include "platform/desktop/ReachabilityRouteTable.h"

namespace desktop {

class ReachabilityDesktop : public ui::ReachabilityBackend {
 public:
  // The IPv4 addresses of a host name (host byte order); empty when it has none or the answer
  // did not come.
  using Resolver = std::function<std::vector<std::uint32_t>(const std::u16string& hostName)>;
  // One blocking look-up of a name given in UTF-8.
  using Lookup = std::function<std::vector<std::uint32_t>(const std::string& hostName)>;

  // How long the application's resolver waits for the system's answer.
  static constexpr std::chrono::milliseconds kResolveLimit{3000};

  struct Sources {
    std::filesystem::path routeTable = "/proc/net/route";
    std::filesystem::path interfaces = "/sys/class/net";
  };

  // On the machine's own table and interfaces.
  explicit ReachabilityDesktop(Resolver resolver);
  ReachabilityDesktop(Resolver resolver, Sources sources);
  ~ReachabilityDesktop() override;

  // The system's resolver (getaddrinfo, or `lookup` in its place) given at most `limit` to
  // answer; the look-up goes on in the background when it takes longer. Names of the reserved
  // domain `invalid` and names that cannot be names fail at once without asking anybody.
  static Resolver SystemResolver(std::chrono::milliseconds limit, Lookup lookup = {});

  std::optional<std::uint32_t> ReadFlags(const Target& target) override;
  WatchId StartWatching(const std::shared_ptr<ns::RunLoop>& loop, ChangeHandler changed) override;
  void StopWatching(WatchId id) override;

 private:
  struct Watch;

  ReachabilityRouteTable::Interface InterfaceState(const std::string& name) const;

  const Resolver resolver_;
  const Sources sources_;
  std::mutex mutex_;
  std::map<WatchId, std::shared_ptr<Watch>> watches_;
  WatchId nextWatch_ = 1;
};

}  // namespace desktop
