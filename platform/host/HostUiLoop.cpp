#include "platform/host/HostUiLoop.h"

#include <utility>

#include "platform/host/Host.h"
#include "platform/ns/Console.h"
#include "platform/ns/ThreadPool.h"
#include "platform/ui/Application.h"

namespace host {

HostUiLoop::HostUiLoop(Options options) : options_(std::move(options)) {}

int HostUiLoop::Run(ui::Application& application) {
  // The loop below ends when the application asks to; leaving the process is main's business.
  application.SetTerminationHandler([] {});
  Host host(options_.window);
  // The application's own window: a handler's failure is told and passed over, not the end.
  host.SetGuarded(true);
  const auto limit = options_.drainLimit;
  host.SetBackgroundHandlers(
      [limit] {
        if (!ns::ThreadPool::Shared()->WaitUntilDrained(limit)) {
          ns::Console::WriteLine(
              "uydict: background work still runs on the way to the background; going on without it");
        }
      },
      options_.wentToBackground, options_.cameToForeground);
  if (options_.atRest) host.SetRestHandler(options_.atRest);

  // A false answer is the fatal state: its alert is on screen and ends the application.
  application.Launch();
  while (!host.Closed() && !application.TerminationRequested()) {
    if (host.Turn()) {
      if (options_.firstFrameShown) options_.firstFrameShown(host.Window());
      break;
    }
  }
  return host.Run();
}

}  // namespace host
