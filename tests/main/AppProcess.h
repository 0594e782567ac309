#pragma once
// The application's program (bin/uydict) as a test starts it: on a virtual display the test
// owns, with the built bundle, a data folder of the test's own and its report on (UYDICT_REPORT=1),
// so that the test can wait for "ready", look at the window and close it as a user would. A test
// that restarts the application makes a second one on the same display and data folder. Its
// standard error is read too: a line of the loop's guard (a handler let an exception escape, and
// the program went on) fails the test when the AppProcess goes, whatever the pictures showed.
//
//   hosttest::VirtualDisplay display;
//   maintest::AppProcess app(display, dir / "data");
//   ASSERT_TRUE(app.WaitUntilReady()) << app.Said();
//   display.XDoTool({"mousemove", "--window", app.WindowText(), app.Pixel(160), app.Pixel(540), "click", "1"});
//   ASSERT_TRUE(app.WaitUntilAtRest()) << app.Said();
//   const auto shot = app.Capture(dir / "shot.xwd");
//   ASSERT_TRUE(app.Close());  // then "background", "terminated" and status 0

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/host/ChildProcess.h"
#include "tests/host/VirtualDisplay.h"
#include "tests/host/WindowRest.h"

namespace maintest {

class AppProcess {
 public:
  // Long enough for a first start on a busy machine under a sanitizer.
  static constexpr std::chrono::seconds kWait{60};

  // `environment` entries ("NAME=value") are added after the ones above and may replace them;
  // `launcher` is a command that runs the program (its words before the program's path), such as
  // one that runs it under another user.
  AppProcess(const hosttest::VirtualDisplay& display, const std::filesystem::path& dataFolder,
             const std::vector<std::string>& environment = {},
             const std::vector<std::string>& launcher = {});
  ~AppProcess();
  AppProcess(const AppProcess&) = delete;
  AppProcess& operator=(const AppProcess&) = delete;

  // Waits for "ready WINDOW SCALE"; false when it did not come in time or the program ended.
  bool WaitUntilReady(std::chrono::milliseconds timeout = kWait);
  std::uint64_t WindowId() const { return windowId_; }
  std::string WindowText() const { return std::to_string(windowId_); }
  double Scale() const { return scale_; }
  // A length in points as whole pixels of the window, for xdotool.
  std::string Pixel(double points) const;

  // Waits until the window has come to rest after every click and key sent so far (and what
  // they set off: slides, the thread pool's work); false when it did not in time.
  bool WaitUntilAtRest(std::chrono::milliseconds timeout = kWait);

  hosttest::Screenshot Capture(const std::filesystem::path& scratch) const;
  // Closes the window as the window manager's close button does.
  bool Close() const;

  // Reads on to the next line that starts with prefix.
  bool WaitForLine(const std::string& prefix, std::chrono::milliseconds timeout = kWait);
  std::optional<int> Wait(std::chrono::milliseconds timeout = kWait) { return process_.Wait(timeout); }
  hosttest::ChildProcess& Process() { return process_; }
  // What the program said so far, on standard output and standard error, for a failure's message.
  std::string Said() const { return process_.Said(); }

 private:
  const hosttest::VirtualDisplay& display_;
  hosttest::ChildProcess process_;
  std::uint64_t windowId_ = 0;
  double scale_ = 0;
  std::optional<hosttest::WindowRest> rest_;
};

}  // namespace maintest
