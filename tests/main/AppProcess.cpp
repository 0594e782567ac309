/*
 * Starts the main program, after any launcher words, with an environment pointing at the given
 * virtual display, then parses its "ready WINDOW SCALE" line. Only a successful WaitUntilReady
 * creates the WindowRest; until then windowId_ and scale_ stay 0 and WaitUntilAtRest returns
 * false. Capture and Close act on the stored window id through the display. The destructor fails
 * the test through EXPECT_TRUE when the program printed any guard line.
 */
#include "tests/main/AppProcess.h"

#include <gtest/gtest.h>

#include <sstream>

namespace maintest {

namespace {
std::vector<std::string> Environment(const hosttest::VirtualDisplay& display,
                                     const std::filesystem::path& dataFolder,
                                     const std::vector<std::string>& more) {
  // The empty WAYLAND_DISPLAY with SDL_VIDEODRIVER=x11 steers SDL to the X display; the caller's
  // entries follow.
  std::vector<std::string> environment{display.Environment(),
                                       "WAYLAND_DISPLAY=",
                                       "SDL_VIDEODRIVER=x11",
                                       "UYDICT_BUNDLE_DIR=" UYDICT_BUNDLE_DIR,
                                       "UYDICT_DATA_DIR=" + dataFolder.string(),
                                       "UYDICT_REPORT=1"};
  environment.insert(environment.end(), more.begin(), more.end());
  return environment;
}

std::vector<std::string> Command(std::vector<std::string> launcher) {
  // Launcher {"env", "A=1"} becomes {"env", "A=1", program}; an empty launcher runs the program
  // alone.
  launcher.push_back(UYDICT_MAIN_PROGRAM);
  return launcher;
}
}  // namespace

AppProcess::AppProcess(const hosttest::VirtualDisplay& display, const std::filesystem::path& dataFolder,
                       const std::vector<std::string>& environment,
                       const std::vector<std::string>& launcher)
    : display_(display),
      process_(Command(launcher), Environment(display, dataFolder, environment),
               hosttest::ChildProcess::Capture::OutputAndErrors) {}

AppProcess::~AppProcess() {
  EXPECT_TRUE(process_.GuardLines().empty())
      << "the loop's guard caught what a handler let escape; " << process_.Said();
}

bool AppProcess::WaitUntilReady(std::chrono::milliseconds timeout) {
  const auto ready = process_.WaitForLine("ready ", timeout);
  if (!ready) return false;
  // substr(6) skips "ready "; "ready 4194305 2" gives window 4194305 and scale 2.
  std::istringstream in(ready->substr(6));
  in >> windowId_ >> scale_;
  // A missing number, window 0 or a scale not above 0 counts as not ready.
  if (in.fail() || windowId_ == 0 || scale_ <= 0) return false;
  rest_.emplace(display_, process_, windowId_);
  return true;
}

bool AppProcess::WaitUntilAtRest(std::chrono::milliseconds timeout) {
  return rest_ && rest_->Wait(timeout);
}

std::string AppProcess::Pixel(double points) const {
  // Truncated to whole pixels: 160.7 points at scale 2 gives "321".
  return std::to_string(static_cast<int>(points * scale_));
}

hosttest::Screenshot AppProcess::Capture(const std::filesystem::path& scratch) const {
  return display_.Capture(windowId_, scratch);
}

bool AppProcess::Close() const { return display_.CloseWindow(windowId_); }

bool AppProcess::WaitForLine(const std::string& prefix, std::chrono::milliseconds timeout) {
  return process_.WaitForLine(prefix, timeout).has_value();
}

}  // namespace maintest
