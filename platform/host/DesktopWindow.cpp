#include "platform/host/DesktopWindow.h"

#include <SDL2/SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/host/KeyboardInput.h"
#include "platform/host/NativeWindow.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"

namespace host {

namespace {

enum TouchPhase { kBegan, kMoved, kEnded };

std::runtime_error SdlError(const std::string& what) {
  return std::runtime_error(what + ": " + SDL_GetError());
}

// The requested scale, made smaller (in steps of a half) when the display cannot hold the screen.
double FittingScale(double requested) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return requested;
  const double fit = std::min(usable.w / ui::Screen::kWidth, usable.h / ui::Screen::kHeight);
  if (requested <= fit) return requested;
  return std::max(std::floor(fit * 2) / 2, 0.5);
}

int Pixels(double points, double scale) { return static_cast<int>(std::ceil(points * scale)); }

}  // namespace

DesktopWindow::DesktopWindow(const Options& options) {
  // The window's own framebuffer (shared memory on X11), not a GL texture: the frame is painted
  // by cairo already, and a GL renderer would make SDL recreate the window behind our back.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw SdlError("no display for the window");
  scale_ = FittingScale(options.scale > 0 ? options.scale : 2);
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             Pixels(ui::Screen::kWidth, scale_), Pixels(ui::Screen::kHeight, scale_),
                             SDL_WINDOW_SHOWN);
  if (window_ == nullptr) {
    const auto error = SdlError("cannot make the window");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw error;
  }
  if (SDL_GetWindowSurface(window_) == nullptr) {
    const auto error = SdlError("the window has no surface");
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw error;
  }
  // Snapshots are taken at the scale the screen is shown at.
  ui::Screen::Main().SetScale(scale_);

  if (const auto native = NativeWindowOf(window_)) {
    nativeId_ = native->windowId;
    eventFd_ = native->connectionFd;
  }
  clockAtTickZero_ = render::Renderer::Now() - SDL_GetTicks() / 1000.0;
  SDL_StartTextInput();
}

DesktopWindow::~DesktopWindow() {
  SDL_StopTextInput();
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

double DesktopWindow::TimestampOf(std::uint32_t sdlTicks) const {
  // Never later than now: a touch from the future would confuse velocity and timers.
  return std::min(clockAtTickZero_ + sdlTicks / 1000.0, render::Renderer::Now());
}

bool DesktopWindow::HandleEvents() {
  bool exposed = false;
  SDL_Event event;
  while (SDL_PollEvent(&event) == 1) HandleEvent(event, exposed);
  KeyboardInput::PlaceInputMethod(scale_, inputMethodAt_);
  return exposed;
}

void DesktopWindow::Touch(int phase, int x, int y, std::uint32_t ticks) {
  const ui::Point point{x / scale_, y / scale_};
  const double timestamp = TimestampOf(ticks);
  auto& application = *ui::Application::Shared();
  switch (phase) {
    case kBegan:
      application.BeginTouch(point, timestamp);
      break;
    case kMoved:
      application.MoveTouch(point, timestamp);
      break;
    default:
      application.EndTouch(point, timestamp);
      break;
  }
}

void DesktopWindow::HandleEvent(const SDL_Event& event, bool& exposed) {
  switch (event.type) {
    case SDL_QUIT:
      closeRequested_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED) exposed = true;
      // A finger cannot stay on a screen that lost the pointer.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && mouseDown_) {
        mouseDown_ = false;
        ui::Application::Shared()->CancelTouch(TimestampOf(event.window.timestamp));
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT && !mouseDown_) {
        mouseDown_ = true;
        Touch(kBegan, event.button.x, event.button.y, event.button.timestamp);
      }
      break;
    case SDL_MOUSEMOTION:
      if (mouseDown_) Touch(kMoved, event.motion.x, event.motion.y, event.motion.timestamp);
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT && mouseDown_) {
        mouseDown_ = false;
        Touch(kEnded, event.button.x, event.button.y, event.button.timestamp);
      }
      break;
    default:
      KeyboardInput::Handle(event);
      break;
  }
}

void DesktopWindow::Present(double now) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) throw SdlError("the window has no surface");
  if (!frame_ || frame_->PixelWidth() != surface->w || frame_->PixelHeight() != surface->h) {
    frame_.emplace(surface->w, surface->h, scale_);
  }
  cairo_t* cr = cairo_create(frame_->Surface());
  cairo_scale(cr, scale_, scale_);
  render::Renderer::PaintScreen(cr, now);
  cairo_destroy(cr);
  cairo_surface_flush(frame_->Surface());
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  SDL_ConvertPixels(surface->w, surface->h, SDL_PIXELFORMAT_ARGB8888,
                    cairo_image_surface_get_data(frame_->Surface()),
                    cairo_image_surface_get_stride(frame_->Surface()), surface->format->format,
                    surface->pixels, surface->pitch);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  SDL_UpdateWindowSurface(window_);
}

}  // namespace host
