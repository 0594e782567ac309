#pragma once
// The flag word of the network-reachability service: how a target can be reached with the
// machine's current network configuration.

#include <cstdint>

namespace ui {

struct ReachabilityFlags {
  // The target can be reached with the current configuration.
  static constexpr std::uint32_t kReachable = 0x2;
  // A connection must be established first (a dial-up or on-demand link).
  static constexpr std::uint32_t kConnectionRequired = 0x4;
  // The target is reached directly, without a gateway.
  static constexpr std::uint32_t kIsDirect = 0x20000;
  // The target is reached over a cellular data network.
  static constexpr std::uint32_t kIsWWAN = 0x40000;
};

}  // namespace ui
