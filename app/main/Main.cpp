// The application's program: the desktop window with the run report (UYDICT_REPORT=1) on its
// first frame, each time it comes to rest when a test asks, its background and foreground calls
// and its end.
// UYDICT_TEST_FRAME_DELAY_MS makes every frame that much slower, for tests of a slow machine.

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

#include "app/main/Program.h"
#include "app/main/RunReport.h"

int main(int argc, char** argv) {
  host::HostUiLoop::Options options;
  options.firstFrameShown = [](const host::DesktopWindow& window) {
    uydict::RunReport::Line("ready " + std::to_string(window.NativeWindowId()) + " " +
                            std::to_string(window.Scale()));
  };
  options.wentToBackground = [] { uydict::RunReport::Line("background"); };
  options.cameToForeground = [] { uydict::RunReport::Line("foreground"); };
  if (uydict::RunReport::Enabled()) {
    options.atRest = [](std::int64_t request) {
      uydict::RunReport::Line("rest " + std::to_string(request));
    };
  }
  if (const char* delay = std::getenv("UYDICT_TEST_FRAME_DELAY_MS")) {
    options.window.frameDelay = std::chrono::milliseconds(std::atoi(delay));
  }
  return uydict::Program::Main(argc, argv, std::move(options),
                               [] { uydict::RunReport::Line("terminated"); });
}
