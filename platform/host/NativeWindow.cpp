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

}  // namespace host
