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

}  // namespace

Host::Host(const DesktopWindow::Options& options)
    : window_(std::make_unique<DesktopWindow>(options)) {
  render::FontLibrary::RegisterAppFontFromBundle();
  render::Renderer::InstallSnapshotPainter();
  render::Renderer::InstallTextMeasurement();
  if (const auto fd = window_->EventDescriptor()) {
    // Waking is all it is for; the next turn takes the events from SDL.
    eventSource_ = ns::RunLoop::Main()->AddFdSource(*fd, [] {});
  }
}

Host::~Host() {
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

bool Host::Animating() {
  const auto windows = ui::Application::Shared()->VisibleWindows();
  return std::any_of(windows.begin(), windows.end(),
                     [](const auto& window) { return HasAnimations(*window); });
}

std::chrono::nanoseconds Host::TimeToWait() const {
  SDL_PumpEvents();
  if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE) return std::chrono::nanoseconds(0);
  if (animated_) {
    const double untilFrame =
        lastFrame_ + std::chrono::duration<double>(kFrameInterval).count() - render::Renderer::Now();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::duration<double>(std::max(untilFrame, 0.0)));
  }
  return kLongestSleep;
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
