// The application's program: the desktop window with the run report (UYDICT_REPORT=1) on its
// first frame, its background call and its end.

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
  return uydict::Program::Main(argc, argv, std::move(options),
                               [] { uydict::RunReport::Line("terminated"); });
}
