#include "platform/host/NativeWindow.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

namespace host {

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
