#include "platform/ns/ScopedSlots.h"

#include <mutex>
#include <utility>

namespace ns {

namespace {

struct Registry {
  std::mutex mutex;
  std::vector<ScopedSlots::Emptier> emptiers;
};

// Never destroyed, like the slots themselves.
Registry& TheRegistry() {
  static auto* registry = new Registry;
  return *registry;
}

// A copy, so that emptying a slot may make another one without holding the lock.
std::vector<ScopedSlots::Emptier> Emptiers() {
  auto& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  return registry.emptiers;
}

}  // namespace

void ScopedSlots::Register(Emptier emptier) {
  auto& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  registry.emptiers.push_back(std::move(emptier));
}

ScopedSlots::Saved ScopedSlots::Begin() {
  Saved saved;
  const auto emptiers = Emptiers();
  saved.known = emptiers.size();
  for (const auto& empty : emptiers) saved.restores.push_back(empty());
  return saved;
}

void ScopedSlots::End(Saved saved) {
  const auto emptiers = Emptiers();
  for (std::size_t i = saved.known; i < emptiers.size(); ++i) emptiers[i]();
  for (auto& restore : saved.restores) restore();
}

}  // namespace ns
