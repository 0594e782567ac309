#pragma once
// Drives a started application's window as a user would, in points: clicks, typing with the
// computer's keyboard, and pictures taken, once the program says its screen is at rest, until
// one shows what the test waits for. Every wait has a deadline; nothing sleeps for a fixed time.
//
//   maintest::AppWindow window(display, app, dir / "shot.xwd");
//   ASSERT_TRUE(window.Click({160, 66}));
//   const auto shown = window.CaptureUntil([](const WindowPicture& p) { return p.Ink(row) > 0; });

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"
#include "tests/host/VirtualDisplay.h"
#include "tests/main/AppProcess.h"
#include "tests/main/WindowPicture.h"

namespace maintest {

class AppWindow {
 public:
  // A step's wait: long enough for a busy machine and a sanitizer build, short enough that a
  // few failed steps still end within a test's time limit.
  static constexpr std::chrono::seconds kStep{25};

  AppWindow(const hosttest::VirtualDisplay& display, AppProcess& app, std::filesystem::path scratch);

  bool Click(ui::Point point) const;
  // Types into the window's focused control with the computer's keyboard.
  bool Type(const std::string& text) const;
  // Presses the keys one after another (xdotool's key names: "Return", "End", "BackSpace").
  bool Keys(const std::vector<std::string>& keys) const;
  // Throws std::runtime_error when the window cannot be captured.
  WindowPicture Capture() const;
  // Waits for the screen to come to rest and captures it, again until `ready` holds for the
  // picture: a picture is never of a frame in the middle of a slide. None when the deadline
  // passes or the program ended.
  std::optional<WindowPicture> CaptureUntil(const std::function<bool(const WindowPicture&)>& ready,
                                            std::chrono::milliseconds timeout = kStep) const;

 private:
  const hosttest::VirtualDisplay& display_;
  AppProcess& app_;
  std::filesystem::path scratch_;
};

}  // namespace maintest
