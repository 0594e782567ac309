#pragma once
// What the window system says about an SDL window: its X11 window and the descriptor of the X11
// connection. Kept apart because Xlib's headers define macros (None, Status, Window, ...) that
// clash with the toolkit's names.

#include <cstdint>
#include <optional>

struct SDL_Window;

namespace host {

struct NativeWindow {
  std::uint64_t windowId;
  int connectionFd;
};

// None unless SDL runs on X11.
std::optional<NativeWindow> NativeWindowOf(SDL_Window* window);

}  // namespace host
