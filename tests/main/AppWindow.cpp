/*
 * Turns points into xdotool commands on the application's window and takes pictures through
 * AppProcess::Capture into one scratch file. CaptureUntil loops: wait for rest, capture, test the
 * picture, until it passes, the deadline passes or the program stops.
 */
#include "tests/main/AppWindow.h"

#include <exception>
#include <utility>

namespace maintest {

AppWindow::AppWindow(const hosttest::VirtualDisplay& display, AppProcess& app, std::filesystem::path scratch)
    : display_(display), app_(app), scratch_(std::move(scratch)) {}

bool AppWindow::Click(ui::Point point) const {
  return display_.XDoTool({"mousemove", "--window", app_.WindowText(), app_.Pixel(point.x),
                           app_.Pixel(point.y), "click", "1"}) == 0;
}

bool AppWindow::Type(const std::string& text) const {
  return display_.XDoTool({"type", "--window", app_.WindowText(), text}) == 0;
}

bool AppWindow::Keys(const std::vector<std::string>& keys) const {
  std::vector<std::string> arguments{"key", "--window", app_.WindowText()};
  arguments.insert(arguments.end(), keys.begin(), keys.end());
  return display_.XDoTool(arguments) == 0;
}

WindowPicture AppWindow::Capture() const { return WindowPicture(app_.Capture(scratch_), app_.Scale()); }

std::optional<WindowPicture> AppWindow::CaptureUntil(const std::function<bool(const WindowPicture&)>& ready,
                                                     std::chrono::milliseconds timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // Each pass waits for rest with the time left, so even a capture that keeps throwing ends at the
  // deadline.
  while (app_.Process().Running()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || !app_.WaitUntilAtRest(left)) return std::nullopt;
    std::optional<WindowPicture> picture;
    try {
      picture = Capture();
    } catch (const std::exception&) {
      // The window may be gone; the loop's conditions decide.
      continue;
    }
    // A rejected picture leads to another wait for rest and a fresh capture.
    if (ready(*picture)) return picture;
  }
  return std::nullopt;
}

}  // namespace maintest
