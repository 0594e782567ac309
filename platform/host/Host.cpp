#include "platform/host/Host.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <utility>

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

// The window's loop; there is one at a time.
const Host* running = nullptr;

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
}

Host::~Host() {
  if (running == this) running = nullptr;
  if (eventSource_ != 0) ns::RunLoop::Main()->RemoveFdSource(eventSource_);
}

bool Host::Turn() {
  if (closed_) return false;
  const bool exposed = window_->HandleEvents();
  if (window_->CloseRequested()) {
    Close();
    return false;
  }
  ns::RunLoop::Main()->RunUntilIdle();
  const bool painted = Paint(exposed);
  LookForRest();
  return painted;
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
  window_->Present(now);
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
  return 0;
}

void Host::SetCloseHandlers(std::function<void()> beforeBackground,
                            std::function<void()> afterBackground) {
  beforeBackground_ = std::move(beforeBackground);
  afterBackground_ = std::move(afterBackground);
}

void Host::Close() {
  closed_ = true;
  const auto application = ui::Application::Shared();
  if (beforeBackground_) beforeBackground_();
  application->EnterBackground();
  // What going to the background posted (saving) runs before the end.
  ns::RunLoop::Main()->RunUntilIdle();
  if (afterBackground_) afterBackground_();
  application->Terminate();
}

}  // namespace host
