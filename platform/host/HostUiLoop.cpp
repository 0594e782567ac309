#include "platform/host/HostUiLoop.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/host/Host.h"
#include "platform/ns/Console.h"
#include "platform/ns/ThreadPool.h"
#include "platform/ui/Application.h"

namespace host {

HostUiLoop::HostUiLoop(Options options) : options_(std::move(options)) {}

namespace {
bool Named(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}
}  // namespace

bool HostUiLoop::DisplayAvailable() {
  // Without a display named SDL finds only its off-screen drivers, and the window-system
  // libraries it tries on the way complain on standard error first.
  if (!Named("DISPLAY") && !Named("WAYLAND_DISPLAY") && !Named("SDL_VIDEODRIVER")) return false;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  // SDL falls back to drivers that draw where no one sees it.
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool seen = driver != nullptr && std::strcmp(driver, "offscreen") != 0 &&
                    std::strcmp(driver, "dummy") != 0;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return seen;
}

int HostUiLoop::Run(ui::Application& application) {
  // The loop below ends when the application asks to; leaving the process is main's business.
  application.SetTerminationHandler([] {});
  Host host(options_.window);
  const auto limit = options_.drainLimit;
  host.SetCloseHandlers(
      [limit] {
        if (!ns::ThreadPool::Shared()->WaitUntilDrained(limit)) {
          ns::Console::WriteLine("uydict: background work still runs at the close; going on without it");
        }
      },
      options_.wentToBackground);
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
