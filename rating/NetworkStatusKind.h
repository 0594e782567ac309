#pragma once

#include <cstdint>

namespace uydict {

// How the network can be reached.
enum class NetworkStatusKind : std::int32_t {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaWiFiNetwork = 2,
};

}  // namespace uydict
