#pragma once
// The desktop's main loop: it pumps the same main run loop that tests pump, moves the window's
// input into the application, and paints a frame only when something visible changed (the
// toolkit's display generation moved) or an animation is running, then at most once per frame
// interval. Between frames it sleeps in the run loop until work is due, a post arrives or the
// window system has input.
//
// With a rest handler set, a rest request sent to the window (a test's, through the X server
// behind its clicks and keys) is answered once the screen has come to rest (RestWatch): the
// handler gets the request's number.
//
// Closing the window sends the application to the background, so that it saves its state, runs
// what that posted, and then ends it (ui::Application::Terminate).

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/host/DesktopWindow.h"
#include "platform/host/RestWatch.h"

namespace host {

class Host {
 public:
  explicit Host(const DesktopWindow::Options& options);
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  DesktopWindow& Window() { return *window_; }

  // Runs until the window is closed or the application asked to end; returns the exit status
  // for main (when the termination handler returns at all).
  int Run();

  // One turn of the loop without waiting; true when it painted a frame.
  bool Turn();
  bool Closed() const { return closed_; }

  // What the close runs around the application's background call: `beforeBackground` first,
  // `afterBackground` once the call and what it posted have run, before the end. Either may be
  // empty.
  void SetCloseHandlers(std::function<void()> beforeBackground,
                        std::function<void()> afterBackground);

  void SetRestHandler(std::function<void(std::int64_t request)> handler);

  static constexpr std::chrono::microseconds kFrameInterval{16667};

  // Whether a view of a visible window of the shared application still animates (or its
  // animation's completion has not run yet): the screen is not at rest.
  static bool Animating();
  // Whether the window shows the latest frame: nothing was drawn anew since it was painted, and
  // it was not a frame of an animation. True when no window runs.
  static bool ShowsLatestFrame();

 private:
  void Close();
  std::chrono::nanoseconds TimeToWait() const;
  bool Paint(bool exposed);
  void LookForRest();

  std::unique_ptr<DesktopWindow> window_;
  std::function<void()> beforeBackground_;
  std::function<void()> afterBackground_;
  std::uint64_t eventSource_ = 0;
  std::uint64_t paintedGeneration_ = 0;
  bool painted_ = false;
  bool animated_ = false;  // the last frame showed an animation
  bool closed_ = false;
  double lastFrame_ = 0;
  std::function<void(std::int64_t)> restHandler_;
  std::optional<std::int64_t> restRequest_;  // waiting for the screen to come to rest
  RestWatch restWatch_;
  std::chrono::steady_clock::time_point lastLook_;
};

}  // namespace host
