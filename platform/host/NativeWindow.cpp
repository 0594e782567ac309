#include "platform/host/NativeWindow.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <string>

namespace host {

namespace {
#if defined(SDL_VIDEO_DRIVER_X11)
void (*displayLost)(const std::string&) = nullptr;

// Neither handler may ask the server anything: the connection is gone, or the request that
// failed is behind us.
int OnIoError(Display* /*display*/) {
  if (displayLost) displayLost("the connection to the X server was lost");
  return 0;  // Xlib ends the process when this returns
}

int OnError(Display* /*display*/, XErrorEvent* error) {
  const std::string what = "the X server refused request " + std::to_string(error->request_code) + "." +
                           std::to_string(error->minor_code) + " (error " +
                           std::to_string(error->error_code) + ", resource " +
                           std::to_string(error->resourceid) + ")";
  if (displayLost) displayLost(what);
  return 0;
}
#endif
}  // namespace

void OnDisplayLost(void (*lost)(const std::string& what)) {
#if defined(SDL_VIDEO_DRIVER_X11)
  displayLost = lost;
  XSetIOErrorHandler(&OnIoError);
  // SDL's own safety net, which this replaces, ends in Xlib's default handler; SDL still wraps
  // the requests it expects to fail in handlers of its own and puts this one back after them.
  XSetErrorHandler(&OnError);
#else
  (void)lost;
#endif
}

std::optional<NativeWindow> NativeWindowOf(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
    return NativeWindow{static_cast<std::uint64_t>(info.info.x11.window),
                        XConnectionNumber(info.info.x11.display)};
  }
#else
  (void)window;
#endif
  return std::nullopt;
}

bool DestroysWindow(const SDL_SysWMmsg* message, std::uint64_t windowId) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (message == nullptr || message->subsystem != SDL_SYSWM_X11) return false;
  const XEvent& event = message->msg.x11.event;
  return event.type == DestroyNotify && windowId != 0 &&
         static_cast<std::uint64_t>(event.xdestroywindow.window) == windowId;
#else
  (void)message;
  (void)windowId;
  return false;
#endif
}

std::optional<std::int64_t> RestRequestOf(const SDL_SysWMmsg* message) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (message == nullptr || message->subsystem != SDL_SYSWM_X11) return std::nullopt;
  const XEvent& event = message->msg.x11.event;
  if (event.type != ClientMessage || event.xclient.format != 32) return std::nullopt;
  // Xlib keeps the atoms it interned, so this asks the server once.
  if (event.xclient.message_type != XInternAtom(event.xclient.display, kRestRequestMessage, False)) {
    return std::nullopt;
  }
  return static_cast<std::int64_t>(event.xclient.data.l[0]);
#else
  (void)message;
  return std::nullopt;
#endif
}

}  // namespace host
