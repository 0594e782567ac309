/*
 * Gives the application the desktop's URL opener, then installs a reachability backend that reads
 * the routing table and resolves names through the system resolver, waiting at most kResolveLimit
 * for each answer.
 */
#include "platform/desktop/DesktopServices.h"

#include "platform/desktop/DesktopUrlOpener.h"
#include "platform/desktop/ReachabilityDesktop.h"
#include "platform/ui/Application.h"
#include "platform/ui/ReachabilityBackend.h"

namespace desktop {

void DesktopServices::Install(ui::Application& application) {
  application.SetUrlOpener(&DesktopUrlOpener::Open);
  ui::ReachabilityBackend::Install(std::make_shared<ReachabilityDesktop>(
      ReachabilityDesktop::SystemResolver(ReachabilityDesktop::kResolveLimit)));
}

}  // namespace desktop
