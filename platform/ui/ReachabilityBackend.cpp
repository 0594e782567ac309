#include "platform/ui/ReachabilityBackend.h"

#include "platform/ns/Installed.h"
#include "platform/ui/ReachabilityScripted.h"

namespace ui {

namespace {
ns::Installed<ReachabilityBackend>& Slot() {
  // Until the application installs the desktop's backend, no network is known: a scripted
  // backend told nothing answers "not reachable" and never reports a change.
  static auto* slot = new ns::Installed<ReachabilityBackend>(
      []() -> std::shared_ptr<ReachabilityBackend> { return std::make_shared<ReachabilityScripted>(); });
  return *slot;
}
}  // namespace

std::shared_ptr<ReachabilityBackend> ReachabilityBackend::Installed() { return Slot().Get(); }

std::shared_ptr<ReachabilityBackend> ReachabilityBackend::Install(
    std::shared_ptr<ReachabilityBackend> backend) {
  return Slot().Install(std::move(backend));
}

}  // namespace ui
