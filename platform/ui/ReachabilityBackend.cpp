#include "platform/ui/ReachabilityBackend.h"

#include "platform/ns/Installed.h"
#include "platform/ui/ReachabilityDesktop.h"

namespace ui {

namespace {
ns::Installed<ReachabilityBackend>& Slot() {
  static auto* slot = new ns::Installed<ReachabilityBackend>([]() -> std::shared_ptr<ReachabilityBackend> {
    return std::make_shared<ReachabilityDesktop>(
        ReachabilityDesktop::SystemResolver(ReachabilityDesktop::kResolveLimit));
  });
  return *slot;
}
}  // namespace

std::shared_ptr<ReachabilityBackend> ReachabilityBackend::Installed() { return Slot().Get(); }

std::shared_ptr<ReachabilityBackend> ReachabilityBackend::Install(
    std::shared_ptr<ReachabilityBackend> backend) {
  return Slot().Install(std::move(backend));
}

}  // namespace ui
