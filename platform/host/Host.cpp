#include "platform/host/Host.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <new>
#include <string>
#include <utility>

#include "platform/host/NativeWindow.h"
#include "platform/ns/Console.h"
#include "platform/ns/RunLoop.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Application.h"
#include "platform/ui/DisplayGeneration.h"
#include "platform/ui/Window.h"

namespace host {

namespace {

// Animations stay on their views until their completion has run, a little after their end, so
// a view that has any is still moving or about to show its final value.
bool HasAnimations(const ui::View& view) {
  if (!view.InFlightAnimations().empty()) return true;
  return std::any_of(view.Subviews().begin(), view.Subviews().end(),
                     [](const auto& subview) { return HasAnimations(*subview); });
}

// Input that Xlib has already read off the connection does not wake the run loop, so it is
// looked for before sleeping; the sleep is bounded as well.
constexpr std::chrono::milliseconds kLongestSleep{100};

// This many failed passes of the background's saving (each uses up the item that failed) is an
// item that keeps coming back (it posts itself again): the save makes no progress and the rest
// is given up.
constexpr int kFailedSavePassesToGiveUp = 64;

// The window's loop; there is one at a time.
Host* running = nullptr;

}  // namespace

Host::Host(const DesktopWindow::Options& options)
    : window_(std::make_unique<DesktopWindow>(options)) {
  running = this;
  render::FontLibrary::RegisterAppFontFromBundle();
  render::Renderer::InstallSnapshotPainter();
  render::Renderer::InstallTextMeasurement();
  if (const auto fd = window_->EventDescriptor()) {
    // Waking is all it is for; the next turn takes the events from SDL.
    eventSource_ = ns::RunLoop::Main()->AddFdSource(*fd, [] {});
  }
  if (window_->NativeWindowId() != 0) OnConnectionLost(&Host::ConnectionLost);
}

void Host::ConnectionLost(const std::string& what) {
  // Once the loop has saved on its way out, what the window's end stirs up is of no account.
  if (running == nullptr || running->closed_) return;
  ns::Console::WriteLine("uydict: " + what + "; saving and ending");
  // Called from inside Xlib, which ends the process when this returns. What the save runs asks
  // the window nothing that matters: on a connection marked lost Xlib's calls return at once,
  // without coming back here.
  running->failed_ = true;
  running->Close();
  // The status is the save's: nothing torn down at exit, in the middle of an Xlib call, may
  // turn it into a crash.
  std::cout.flush();
  std::cerr.flush();
  std::_Exit(1);
}

Host::~Host() {
  if (running == this) running = nullptr;
  if (eventSource_ != 0) ns::RunLoop::Main()->RemoveFdSource(eventSource_);
}

template <typename Work>
bool Host::Dispatch(const char* what, Work&& work) {
  if (!guarded_) {
    work();
    return true;
  }
  std::string message;
  try {
    work();
    return true;
  } catch (const std::bad_alloc& e) {
    // Telling of it may need memory too: the save comes whatever that does.
    try {
      failures_.ShouldTellNow(what, e.what());
      ns::Console::WriteLine(std::string("uydict: ") + what + " failed: " + e.what() + "; cannot go on");
    } catch (...) {
    }
    GiveUp();
    return false;
  } catch (const std::exception& e) {
    message = e.what();
  } catch (...) {
    message = "an unknown error";
  }
  if (failures_.ShouldTellNow(what, message)) {
    ns::Console::WriteLine(std::string("uydict: ") + what + " failed: " + message + "; going on");
  }
  return false;
}

void Host::GiveUp() {
  failed_ = true;
  if (!closed_) Close();
}

bool Host::Turn() {
  if (closed_) return false;
  bool exposed = false;
  // A handler that failed halfway may have changed what is shown.
  if (!Dispatch("an input event", [&] { exposed = window_->HandleEvents(); })) exposed = true;
  if (closed_) return false;
  if (window_->Destroyed()) {
    ns::Console::WriteLine("uydict: another X client destroyed the window; saving and ending");
    failed_ = true;
    Close();
    return false;
  }
  if (LostWindowIn(TakeRefusedRequests())) return false;
  if (window_->CloseRequested()) {
    Close();
    return false;
  }
  FollowShown();
  if (closed_) return false;
  Dispatch("a run-loop item", [] { ns::RunLoop::Main()->RunUntilIdle(); });
  if (closed_) return false;
  const bool painted = Paint(exposed);
  LookForRest();
  return painted;
}

bool Host::LostWindowIn(const std::vector<RefusedRequest>& refused) {
  for (const auto& request : refused) {
    if (request.resource == window_->NativeWindowId() && request.ResourceGone()) {
      ns::Console::WriteLine("uydict: the X server refused " + request.Text() +
                             " because the window is gone; saving and ending");
      failed_ = true;
      Close();
      return true;
    }
    // Not ours to end the session for: another client's window (a clipboard requestor gone
    // before its answer), or a request of no consequence.
    if (refusals_.ShouldTellNow("the X server", request.Text())) {
      ns::Console::WriteLine("uydict: the X server refused " + request.Text() + " about resource " +
                             std::to_string(request.resource) + "; going on");
    }
  }
  return false;
}

void Host::FollowShown() {
  for (const bool shown : window_->TakeShownChanges()) {
    if (!shown && !background_) {
      background_ = true;
      SaveInBackground();
    } else if (shown && background_) {
      background_ = false;
      Dispatch("coming to the foreground", [] { ui::Application::Shared()->EnterForeground(); });
      if (foreground_) foreground_();
    }
    if (closed_) return;
  }
}

bool Host::Paint(bool exposed) {
  const double now = render::Renderer::Now();
  const bool changed = !painted_ || exposed || ui::DisplayGeneration::Current() != paintedGeneration_;
  const bool animating = Animating();
  // One more frame after the last animation went, so that its final values are shown.
  const bool moving = animating || animated_;
  if (!changed && !(moving && now - lastFrame_ >= std::chrono::duration<double>(kFrameInterval).count())) {
    return false;
  }
  if (!Dispatch("a frame", [&] { window_->Present(now); })) {
    if (++failedFrames_ >= kFailedFramesToGiveUp && !closed_) {
      ns::Console::WriteLine("uydict: the window cannot be painted; cannot go on");
      GiveUp();
    }
    return false;
  }
  failedFrames_ = 0;
  // Read after painting: what a view's drawing changed is in this frame already.
  paintedGeneration_ = ui::DisplayGeneration::Current();
  painted_ = true;
  animated_ = animating;
  lastFrame_ = now;
  return true;
}

void Host::SetRestHandler(std::function<void(std::int64_t)> handler) {
  restHandler_ = std::move(handler);
  if (restHandler_) window_->AnswerRestRequests();
}

void Host::LookForRest() {
  if (const auto request = window_->TakeRestRequest()) {
    // A newer request takes the place of one still waiting: the test asks again.
    if (!restRequest_) restWatch_.Restart();
    restRequest_ = request;
    lastLook_ = std::chrono::steady_clock::now();
    return;
  }
  if (!restRequest_) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - lastLook_ < RestWatch::kLookInterval) return;
  lastLook_ = now;
  if (!restWatch_.Look()) return;
  const auto request = *std::exchange(restRequest_, std::nullopt);
  if (restHandler_) restHandler_(request);
}

bool Host::ShowsLatestFrame() {
  if (running == nullptr) return true;
  return running->painted_ && !running->animated_ &&
         running->paintedGeneration_ == ui::DisplayGeneration::Current();
}

bool Host::Animating() {
  const auto windows = ui::Application::Shared()->VisibleWindows();
  return std::any_of(windows.begin(), windows.end(),
                     [](const auto& window) { return HasAnimations(*window); });
}

std::chrono::nanoseconds Host::TimeToWait() const {
  SDL_PumpEvents();
  if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE) return std::chrono::nanoseconds(0);
  std::chrono::nanoseconds wait = kLongestSleep;
  if (restRequest_) {
    wait = std::min(wait, std::chrono::duration_cast<std::chrono::nanoseconds>(
                              lastLook_ + RestWatch::kLookInterval - std::chrono::steady_clock::now()));
  }
  if (animated_) {
    const double untilFrame =
        lastFrame_ + std::chrono::duration<double>(kFrameInterval).count() - render::Renderer::Now();
    wait = std::min(wait, std::chrono::duration_cast<std::chrono::nanoseconds>(
                              std::chrono::duration<double>(untilFrame)));
  }
  return std::max(wait, std::chrono::nanoseconds(0));
}

int Host::Run() {
  const auto application = ui::Application::Shared();
  auto& loop = *ns::RunLoop::Main();
  while (!closed_ && !application->TerminationRequested()) {
    Turn();
    if (closed_ || application->TerminationRequested()) break;
    loop.WaitForWork(TimeToWait());
  }
  return failed_ ? 1 : 0;
}

void Host::SetBackgroundHandlers(std::function<void()> beforeBackground,
                                 std::function<void()> afterBackground,
                                 std::function<void()> foreground) {
  beforeBackground_ = std::move(beforeBackground);
  afterBackground_ = std::move(afterBackground);
  foreground_ = std::move(foreground);
}

bool Host::SaveInBackground() {
  bool saved = true;
  if (beforeBackground_) beforeBackground_();
  // Saved as far as it goes: a failing part of the save leaves the rest to run.
  if (!Dispatch("going to the background", [] { ui::Application::Shared()->EnterBackground(); })) {
    saved = false;
  }
  // What going to the background posted (saving) runs now; an item that fails is gone, the
  // others still run.
  // Each failed pass used up a failing item; more failed passes than any save posts items means
  // an item that keeps coming back, whatever its messages say.
  for (int failedPasses = 1; !Dispatch("saving", [] { ns::RunLoop::Main()->RunUntilIdle(); });
       ++failedPasses) {
    saved = false;
    if (failedPasses >= kFailedSavePassesToGiveUp) {
      ns::Console::WriteLine("uydict: saving makes no progress; the rest of it is given up");
      break;
    }
  }
  if (afterBackground_) afterBackground_();
  return saved;
}

void Host::Close() {
  closed_ = true;
  // The end says that the save failed.
  if (!SaveInBackground()) failed_ = true;
  for (const auto* tally : {&failures_, &refusals_}) {
    for (const auto& line : tally->Summary()) ns::Console::WriteLine("uydict: " + line);
  }
  ui::Application::Shared()->Terminate();
}

}  // namespace host
