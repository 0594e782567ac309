/*
 * Keeps the installed loader in a per-scope slot whose default is null, and gives the base loader
 * a Load that finds nothing.
 */
#include "platform/ui/LayoutLoader.h"

#include "platform/ns/Installed.h"

namespace ui {

namespace {
ns::Installed<LayoutLoader>& Slot() {
  static auto& slot = ns::Installed<LayoutLoader>::LeakedPerScope(
      []() -> std::shared_ptr<LayoutLoader> { return nullptr; });
  return slot;
}
}  // namespace

// The base has no interfaces, so any name gives no objects and binds no outlets.
std::vector<LayoutObject> LayoutLoader::Load(std::u16string_view /*name*/, Responder* /*owner*/) {
  return {};
}

std::shared_ptr<LayoutLoader> LayoutLoader::Installed() { return Slot().Get(); }

std::shared_ptr<LayoutLoader> LayoutLoader::Install(std::shared_ptr<LayoutLoader> loader) {
  return Slot().Install(std::move(loader));
}

}  // namespace ui
