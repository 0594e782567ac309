#pragma once
// Where the reachability service gets its answers. The application's main() installs the
// desktop backend (desktop::ReachabilityDesktop: the routing table and interface state, never
// any traffic of its own); tests install a scripted one (ReachabilityScripted). Reachability
// objects take the backend that is installed when they are made and keep it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ns {
class RunLoop;
}  // namespace ns

namespace ui {

class ReachabilityBackend {
 public:
  // What a reachability object asks about: a host name or an IPv4 address (host byte order).
  struct Target {
    enum class Kind { HostName, Address };

    static Target Host(std::u16string name) { return {Kind::HostName, std::move(name), 0}; }
    static Target Ipv4(std::uint32_t address) { return {Kind::Address, {}, address}; }

    Kind kind = Kind::Address;
    std::u16string hostName;
    std::uint32_t address = 0;

    friend bool operator==(const Target&, const Target&) = default;
  };

  using ChangeHandler = std::function<void()>;
  using WatchId = std::uint64_t;  // 0 is never a watch

  virtual ~ReachabilityBackend() = default;

  // The target's flags now (ReachabilityFlags); none when they cannot be read. Any thread.
  virtual std::optional<std::uint32_t> ReadFlags(const Target& target) = 0;

  // From now on `changed` runs on the loop's thread whenever the network configuration may have
  // changed, until StopWatching. Any thread.
  virtual WatchId StartWatching(const std::shared_ptr<ns::RunLoop>& loop, ChangeHandler changed) = 0;
  virtual void StopWatching(WatchId id) = 0;

  // The installed backend; until one is installed, a scripted one that knows no network (every
  // target not reachable, no changes).
  static std::shared_ptr<ReachabilityBackend> Installed();
  // Installs a backend (null: a new default on next use); returns the previous one.
  static std::shared_ptr<ReachabilityBackend> Install(std::shared_ptr<ReachabilityBackend> backend);
};

}  // namespace ui
