#pragma once
// The desktop window that shows the phone's screen: 320 x 568 points at a scale of pixels per
// point (2 unless told otherwise, less when the display is too small for it). It turns the mouse
// into one finger (press, drag, release; timestamps on the main run loop's clock, taken from when
// SDL saw each event, so that pans measure their velocity as on the phone), the keyboard into the
// application's keyboard input (KeyboardInput), the general pasteboard's text to and from the
// computer's clipboard (text only), and a close of
// the window (or SIGINT / SIGTERM, which SDL turns into a quit) into a close request.
//
// SDL and X11 do their work on the main thread, as the toolkit does.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/KeyboardInput.h"
#include "platform/render/Bitmap.h"
#include "platform/ui/Geometry.h"

struct SDL_Window;
union SDL_Event;

namespace ui {
class Pasteboard;
}

namespace host {

class X11Clipboard;

class DesktopWindow {
 public:
  struct Options {
    double scale = 2;
    std::string title = "uydict";
    // Each frame takes this much longer to present: a slow machine, made on purpose by a test.
    std::chrono::milliseconds frameDelay{0};
  };

  // Throws std::runtime_error when SDL has no display or cannot make the window.
  explicit DesktopWindow(const Options& options);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  double Scale() const { return scale_; }
  SDL_Window* Sdl() const { return window_; }
  // The X11 window, for tools that find it (0 elsewhere).
  std::uint64_t NativeWindowId() const { return nativeId_; }
  // A descriptor that becomes readable when the window system has events for us (the X11
  // connection), so the run loop can sleep until then; none where SDL gives no such thing.
  std::optional<int> EventDescriptor() const { return eventFd_; }

  // Delivers every event SDL has queued. Returns true when one of them asks for a new frame
  // (the window was uncovered) beyond what the view tree reports itself.
  bool HandleEvents();
  bool CloseRequested() const { return closeRequested_; }
  // Another X client destroyed the window: nothing can be shown any more.
  bool Destroyed() const { return destroyed_; }
  // Each time the window was taken off the screen (minimised or hidden: false) or shown again
  // (true) since the last call, oldest first; the events that only repeat the state are left out.
  std::vector<bool> TakeShownChanges();

  // From now on a rest request (kRestRequestMessage) sent to the window is kept, until taken:
  // the newest request's number.
  void AnswerRestRequests();
  std::optional<std::int64_t> TakeRestRequest();

  // Where the input method was last told the caret is.
  const KeyboardInput::InputMethodPlace& InputMethod() const { return inputMethod_; }

  // Paints the screen as the shared application shows it at the clock time `now` into the window.
  void Present(double now);

 private:
  void HandleEvent(const SDL_Event& event, bool& exposed);
  double TimestampOf(std::uint32_t sdlTicks) const;
  void Touch(int phase, int x, int y, std::uint32_t ticks, int clicks = 1);
  // Text input runs while a text control is first responder.
  void FollowTextFocus();
  // A composition the application ended itself is dropped by the input method too.
  void FollowEndedComposition();
  void NoteShown(bool shown);
  // Null where SDL is not on X11, or while the display refuses a connection.
  X11Clipboard* Clipboard();

  SDL_Window* window_ = nullptr;
  double scale_ = 2;
  std::uint64_t nativeId_ = 0;
  std::optional<int> eventFd_;
  double clockAtTickZero_ = 0;  // the clock's time when SDL's tick counter stood at 0
  bool mouseDown_ = false;
  bool textInput_ = false;
  std::uint64_t endedCompositions_ = 0;
  int lastX_ = 0;
  int lastY_ = 0;
  std::uint64_t pasteboardToken_ = 0;
  std::shared_ptr<ui::Pasteboard> pasteboard_;
  std::string displayName_;
  std::unique_ptr<X11Clipboard> clipboard_;
  bool clipboardRefusalTold_ = false;
  bool closeRequested_ = false;
  bool destroyed_ = false;
  bool shown_ = true;
  std::vector<bool> shownChanges_;
  bool answersRest_ = false;
  std::optional<render::Bitmap> frame_;
  KeyboardInput::InputMethodPlace inputMethod_;
  std::chrono::milliseconds frameDelay_{0};
  std::optional<std::int64_t> restRequest_;
};

}  // namespace host
