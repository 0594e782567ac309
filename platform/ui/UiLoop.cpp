/*
 * Keeps the loop in a per-scope slot whose factory yields null. Installed therefore returns null
 * until Install sets a loop.
 */
#include "platform/ui/UiLoop.h"

#include "platform/ns/Installed.h"

namespace ui {

namespace {
ns::Installed<UiLoop>& Slot() {
  static auto& slot =
      ns::Installed<UiLoop>::LeakedPerScope([]() -> std::shared_ptr<UiLoop> { return nullptr; });
  return slot;
}
}  // namespace

std::shared_ptr<UiLoop> UiLoop::Installed() { return Slot().Get(); }

std::shared_ptr<UiLoop> UiLoop::Install(std::shared_ptr<UiLoop> loop) {
  return Slot().Install(std::move(loop));
}

}  // namespace ui
