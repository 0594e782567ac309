#pragma once
// The desktop's UI loop: makes the phone-sized window (Host), launches the application once it
// exists, and runs the window's loop until the application ends. A launch that fails (the
// application shows its fatal alert and answers false) keeps the loop running: the alert's
// button ends the application.
//
// Closing the window (or SIGINT / SIGTERM), and minimising or hiding it, first waits, up to a
// limit, for the shared thread pool's work, so that what the screens queued a moment earlier (a
// history entry, a favourites deletion) is done before the application saves its state in the
// background call; the close then ends the application as Host does. Ending the application ends this loop: Run returns to main
// instead of leaving the process from inside the loop. An exception a handler lets escape is
// caught at its dispatch (Host::SetGuarded); Run answers 1 when the loop could not go on. The
// window is made on the video the program started (Video), which is to be running already.

#include <chrono>
#include <cstdint>
#include <functional>

#include "platform/host/DesktopWindow.h"
#include "platform/ui/UiLoop.h"

namespace host {

class HostUiLoop : public ui::UiLoop {
 public:
  struct Options {
    DesktopWindow::Options window;
    // How long a move to the background waits for the thread pool's work.
    std::chrono::milliseconds drainLimit{2000};
    // The first frame is in the window.
    std::function<void(const DesktopWindow&)> firstFrameShown;
    // The application went to the background and what that posted has run.
    std::function<void()> wentToBackground;
    // The application came back to the foreground (the window shown again).
    std::function<void()> cameToForeground;
    // The screen came to rest after a rest request (Host); none: requests are not answered.
    std::function<void(std::int64_t request)> atRest;
  };

  explicit HostUiLoop(Options options);

  // Throws std::runtime_error when the window cannot be made.
  int Run(ui::Application& application) override;

 private:
  Options options_;
};

}  // namespace host
