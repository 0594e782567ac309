/*
 * Counts looks in a row at which nothing changed; any change sets the count back to zero.
 */
#include "platform/host/RestWatch.h"

#include "platform/host/Host.h"
#include "platform/ns/ThreadPool.h"
#include "platform/ui/DisplayGeneration.h"

namespace host {

void RestWatch::Restart() {
  generation_ = ui::DisplayGeneration::Current();
  resting_ = 0;
}

bool RestWatch::Look() {
  const auto generation = ui::DisplayGeneration::Current();
  // A zero wait only asks whether the pool is drained now, so a look never blocks.
  const bool still = generation == generation_ && !Host::Animating() && Host::ShowsLatestFrame() &&
                     ns::ThreadPool::Shared()->WaitUntilDrained(std::chrono::milliseconds(0));
  generation_ = generation;
  resting_ = still ? resting_ + 1 : 0;
  return resting_ >= kRestingLooks;
}

}  // namespace host
