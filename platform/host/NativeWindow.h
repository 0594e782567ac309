#pragma once
// What the window system says about an SDL window: its X11 window and the descriptor of the X11
// connection. Kept apart because Xlib's headers define macros (None, Status, Window, ...) that
// clash with the toolkit's names.

#include <cstdint>
#include <optional>

struct SDL_Window;
struct SDL_SysWMmsg;

namespace host {

struct NativeWindow {
  std::uint64_t windowId;
  int connectionFd;
};

// None unless SDL runs on X11.
std::optional<NativeWindow> NativeWindowOf(SDL_Window* window);

// The client message that asks the window to say when it has come to rest (its first datum is
// the request's number). It travels through the X server behind the input sent before it, so the
// answer speaks of that input too.
inline constexpr const char* kRestRequestMessage = "_UYDICT_REST_REQUEST";

// The number of a rest request, when the window-system message (SDL_SYSWMEVENT) is one.
std::optional<std::int64_t> RestRequestOf(const SDL_SysWMmsg* message);

}  // namespace host
