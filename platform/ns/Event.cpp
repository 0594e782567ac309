/*
 * Numbers event handlers from one process-wide atomic counter starting at 1.
 */
#include "platform/ns/Event.h"

namespace ns::detail {

std::uint64_t NextEventToken() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace ns::detail
