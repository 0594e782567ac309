#include "platform/host/DesktopWindow.h"

#include <SDL2/SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include "platform/host/KeyboardInput.h"
#include "platform/host/NativeWindow.h"
#include "platform/host/SdlTextInput.h"
#include "platform/host/X11Clipboard.h"
#include "platform/render/Renderer.h"
#include "platform/ns/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/EndedCompositions.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/Screen.h"

namespace host {

namespace {

enum TouchPhase { kBegan, kMoved, kEnded };
// Points the content moves per notch of the mouse wheel.
constexpr double kWheelStep = 40;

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

// The clipboard's text as it stands now (SDL asks its owner, this program or another); none when
// it holds none.
std::optional<std::u16string> ClipboardText() {
  char* text = SDL_GetClipboardText();
  std::optional<std::u16string> value;
  if (text != nullptr && *text != '\0') value = ns::Utf8ToUtf16(text);
  SDL_free(text);
  return value;
}

}  // namespace

DesktopWindow::DesktopWindow(const Options& options) : frameDelay_(options.frameDelay) {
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
    // The window system's own messages: the only word of another client destroying the window.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  }
  clockAtTickZero_ = render::Renderer::Now() - SDL_GetTicks() / 1000.0;
  // Text input starts with text focus; SDL starts it by itself on some systems.
  SdlTextInput::Stop();
  endedCompositions_ = ui::EndedCompositions::Count();

  // The pasteboard's text goes to the clipboard, and the clipboard is read whenever the
  // pasteboard's text is: SDL tells of another program's copy only once this one has owned the
  // clipboard, so waiting for that word would miss what was copied elsewhere before.
  pasteboard_ = ui::Pasteboard::General();
  pasteboardToken_ = pasteboard_->Changed().Add([this](ui::Pasteboard& board) {
    if (const auto text = board.ValueForType(ui::Pasteboard::kTypeUtf8PlainText)) {
      SDL_SetClipboardText(ns::Utf16ToUtf8(*text).c_str());
      if (X11Clipboard* clipboard = Clipboard()) clipboard->NoteOwnCopy(*text, ClipboardOwnerOf(window_));
    }
  });
  displayName_ = DisplayNameOf(window_);
  if (displayName_.empty()) {
    pasteboard_->SetTextSource(ClipboardText);
  } else {
    // Another program's clipboard is never asked through SDL, which waits a second on an owner
    // that does not answer and then takes the clipboard over, empty.
    pasteboard_->SetTextSource(
        [this]() -> std::optional<std::u16string> {
          X11Clipboard* clipboard = Clipboard();
          return clipboard ? clipboard->Text() : std::nullopt;
        },
        [this] {
          X11Clipboard* clipboard = Clipboard();
          return clipboard != nullptr && clipboard->HasText();
        });
  }
}

DesktopWindow::~DesktopWindow() {
  pasteboard_->SetTextSource(nullptr);
  pasteboard_->Changed().Remove(pasteboardToken_);
  if (mouseDown_) SDL_CaptureMouse(SDL_FALSE);
  SdlTextInput::Stop();
  DestroyWindowAndWait(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

X11Clipboard* DesktopWindow::Clipboard() {
  if (!clipboard_ && !displayName_.empty()) {
    // Opened on first use, and again later when the display refused a connection.
    clipboard_ = X11Clipboard::Open(displayName_, X11Clipboard::Limits{});
    if (!clipboard_ && !clipboardRefusalTold_) {
      clipboardRefusalTold_ = true;
      std::fprintf(stderr, "uydict: no connection to the display for the clipboard; other programs' copies cannot be pasted\n");
    }
  }
  return clipboard_.get();
}

double DesktopWindow::TimestampOf(std::uint32_t sdlTicks) const {
  // Never later than now: a touch from the future would confuse velocity and timers.
  return std::min(clockAtTickZero_ + sdlTicks / 1000.0, render::Renderer::Now());
}

bool DesktopWindow::HandleEvents() {
  bool exposed = false;
  SDL_Event event;
  // Before any event is taken, and after each at once: what SDL has queued behind the end of a
  // composition (by an event or by a timer or block since the last turn) is the old
  // composition's.
  FollowEndedComposition();
  while (SDL_PollEvent(&event) == 1) {
    HandleEvent(event, exposed);
    FollowEndedComposition();
  }
  FollowTextFocus();
  if (textInput_) KeyboardInput::PlaceInputMethod(scale_, inputMethod_);
  return exposed;
}

void DesktopWindow::FollowTextFocus() {
  const bool wanted = ui::Application::Shared()->KeyTarget() != nullptr;
  if (wanted == textInput_) return;
  textInput_ = wanted;
  inputMethod_.rect.reset();
  inputMethod_.target = nullptr;
  if (wanted) {
    SdlTextInput::Start();
  } else {
    SdlTextInput::Stop();
  }
}

void DesktopWindow::FollowEndedComposition() {
  const std::uint64_t count = ui::EndedCompositions::Count();
  if (count == endedCompositions_) return;
  endedCompositions_ = count;
  if (!textInput_) return;
  SdlTextInput::ClearComposition();
  // Started again, the method is told where the caret is again.
  inputMethod_.rect.reset();
  inputMethod_.target = nullptr;
}

void DesktopWindow::Touch(int phase, int x, int y, std::uint32_t ticks, int clicks) {
  lastX_ = x;
  lastY_ = y;
  const ui::Point point{x / scale_, y / scale_};
  const double timestamp = TimestampOf(ticks);
  auto& application = *ui::Application::Shared();
  switch (phase) {
    case kBegan:
      application.BeginTouch(point, timestamp, clicks);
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
      // A finger cannot stay on a screen that lost the pointer: it lifts where it last was. Only
      // a window taken off the screen interrupts (cancels) the touch.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && mouseDown_) {
        mouseDown_ = false;
        SDL_CaptureMouse(SDL_FALSE);
        Touch(kEnded, lastX_, lastY_, event.window.timestamp);
      }
      if ((event.window.event == SDL_WINDOWEVENT_HIDDEN ||
           event.window.event == SDL_WINDOWEVENT_MINIMIZED) &&
          mouseDown_) {
        mouseDown_ = false;
        SDL_CaptureMouse(SDL_FALSE);
        ui::Application::Shared()->CancelTouch(TimestampOf(event.window.timestamp));
      }
      // SDL tells an unmapped window as hidden and minimised, a mapped one as shown and
      // restored (a restore from maximised too): each pair is one change.
      if (event.window.event == SDL_WINDOWEVENT_HIDDEN || event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
        NoteShown(false);
      }
      if (event.window.event == SDL_WINDOWEVENT_SHOWN || event.window.event == SDL_WINDOWEVENT_RESTORED) {
        NoteShown(true);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT && !mouseDown_) {
        mouseDown_ = true;
        // Held while dragging, so that a release outside the window still ends the touch there.
        SDL_CaptureMouse(SDL_TRUE);
        Touch(kBegan, event.button.x, event.button.y, event.button.timestamp,
              std::max<int>(1, event.button.clicks));
      }
      break;
    case SDL_MOUSEMOTION:
      if (mouseDown_) Touch(kMoved, event.motion.x, event.motion.y, event.motion.timestamp);
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT && mouseDown_) {
        mouseDown_ = false;
        SDL_CaptureMouse(SDL_FALSE);
        Touch(kEnded, event.button.x, event.button.y, event.button.timestamp);
      }
      break;
    case SDL_MOUSEWHEEL: {
      int x = 0;
      int y = 0;
      SDL_GetMouseState(&x, &y);
      const double flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
      ui::Application::Shared()->ScrollWheel(
          ui::Point{x / scale_, y / scale_},
          ui::Point{flip * event.wheel.x * kWheelStep, -flip * event.wheel.y * kWheelStep});
      break;
    }
    case SDL_SYSWMEVENT:
      if (DestroysWindow(event.syswm.msg, nativeId_)) destroyed_ = true;
      if (!answersRest_) break;
      if (const auto request = RestRequestOf(event.syswm.msg)) restRequest_ = request;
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
  {
    const render::Context cr = frame_->NewContext();
    cairo_scale(cr.get(), scale_, scale_);
    render::Renderer::PaintScreen(cr.get(), now);
  }
  cairo_surface_flush(frame_->Surface());
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  SDL_ConvertPixels(surface->w, surface->h, SDL_PIXELFORMAT_ARGB8888,
                    cairo_image_surface_get_data(frame_->Surface()),
                    cairo_image_surface_get_stride(frame_->Surface()), surface->format->format,
                    surface->pixels, surface->pitch);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  SDL_UpdateWindowSurface(window_);
  if (frameDelay_.count() > 0) std::this_thread::sleep_for(frameDelay_);
}

void DesktopWindow::NoteShown(bool shown) {
  if (shown == shown_) return;
  shown_ = shown;
  shownChanges_.push_back(shown);
}

std::vector<bool> DesktopWindow::TakeShownChanges() { return std::exchange(shownChanges_, {}); }

void DesktopWindow::AnswerRestRequests() {
  answersRest_ = true;
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

std::optional<std::int64_t> DesktopWindow::TakeRestRequest() {
  return std::exchange(restRequest_, std::nullopt);
}

}  // namespace host
