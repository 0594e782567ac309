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
// what that posted, and then ends it (ui::Application::Terminate). The window minimised or hidden
// sends it to the background the same way, without the end, and shown again brings it back to
// the foreground. Losing the display ends it with status 1 once the state is saved: a window
// destroyed by another client, or a request the server refused because the window is gone, ends
// the loop; a lost connection to the X server (Xlib does not let its handler return) ends the
// process from inside Xlib, after the save. A request refused about a resource other than the
// window (a clipboard requestor that went away) is told once and the loop goes on.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/DesktopWindow.h"
#include "platform/host/FailureTally.h"
#include "platform/host/NativeWindow.h"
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
  // for main (when the termination handler returns at all): 1 when the loop could not go on.
  int Run();

  // One turn of the loop without waiting; true when it painted a frame.
  bool Turn();
  bool Closed() const { return closed_; }

  // What each move to the background (the close's and the window's being minimised or hidden)
  // runs around the application's background call: `beforeBackground` first, `afterBackground`
  // once the call and what it posted have run (before the end, at the close); `foreground` after
  // the application came back to the foreground. Any may be empty.
  void SetBackgroundHandlers(std::function<void()> beforeBackground,
                             std::function<void()> afterBackground,
                             std::function<void()> foreground = {});
  bool InBackground() const { return background_; }

  void SetRestHandler(std::function<void(std::int64_t request)> handler);

  // Whether an exception that a handler lets escape (an input event, a run-loop item such as a
  // timer or a posted block, a frame's painting, the background call and its saving) is caught
  // where it is dispatched: one console line with its message, and the loop goes on. The same
  // failure again is only counted (FailureTally), and its count told at the end. When the loop
  // cannot go on (memory ran out, frame after frame fails to paint), it goes to the background
  // first, so that the state is saved, and ends with Failed() set; a failing input event or item
  // is gone once it failed, and the loop goes on past it. Off unless set, so that in process an
  // escaping exception still reaches the caller (the test).
  void SetGuarded(bool guarded) { guarded_ = guarded; }
  bool Failed() const { return failed_; }

  static constexpr std::chrono::microseconds kFrameInterval{16667};
  // Frames in a row that fail to paint before the loop gives up.
  static constexpr int kFailedFramesToGiveUp = 3;

  // Whether a view of a visible window of the shared application still animates (or its
  // animation's completion has not run yet): the screen is not at rest.
  static bool Animating();
  // Whether the window shows the latest frame: nothing was drawn anew since it was painted, and
  // it was not a frame of an animation. True when no window runs.
  static bool ShowsLatestFrame();

 private:
  void Close();
  // The background call and what it posted, run to its end; false when part of it failed.
  bool SaveInBackground();
  void FollowShown();
  // Takes the requests the X server refused; true when one says the window is gone (the loop
  // has saved and ended).
  bool LostWindowIn(const std::vector<RefusedRequest>& refused);
  // What Xlib reports of a connection lost: the state saved, then the end with status 1.
  static void ConnectionLost(const std::string& what);
  // Runs work, guarded as SetGuarded says; false when it threw.
  template <typename Work>
  bool Dispatch(const char* what, Work&& work);
  void GiveUp();
  std::chrono::nanoseconds TimeToWait() const;
  bool Paint(bool exposed);
  void LookForRest();

  std::unique_ptr<DesktopWindow> window_;
  std::function<void()> beforeBackground_;
  std::function<void()> afterBackground_;
  std::function<void()> foreground_;
  std::uint64_t eventSource_ = 0;
  std::uint64_t paintedGeneration_ = 0;
  bool painted_ = false;
  bool animated_ = false;  // the last frame showed an animation
  bool closed_ = false;
  bool background_ = false;  // minimised or hidden, and not back yet
  bool guarded_ = false;
  bool failed_ = false;
  int failedFrames_ = 0;
  FailureTally failures_;
  // Told apart from what the handlers let escape: none of them failed.
  FailureTally refusals_{"refused"};
  double lastFrame_ = 0;
  std::function<void(std::int64_t)> restHandler_;
  std::optional<std::int64_t> restRequest_;  // waiting for the screen to come to rest
  RestWatch restWatch_;
  std::chrono::steady_clock::time_point lastLook_;
};

}  // namespace host
