#pragma once
// What the window system says about an SDL window: its X11 window and the descriptor of the X11
// connection. Kept apart because Xlib's headers define macros (None, Status, Window, ...) that
// clash with the toolkit's names.

#include <cstdint>
#include <optional>
#include <string>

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

// Xlib ends the process (status 1) when the connection to the X server is lost (the server
// ended, another client killed ours: xkill) and when the server reports an error (a request on
// our window after another client destroyed it). From now on `lost` runs first, with what
// happened: when it returns, a lost connection still ends the process and an error is passed
// over. X11 only; elsewhere nothing changes.
void OnDisplayLost(void (*lost)(const std::string& what));

// Whether the window-system message (SDL_SYSWMEVENT) says that the window was destroyed (by
// another client: we destroy ours only at the end).
bool DestroysWindow(const SDL_SysWMmsg* message, std::uint64_t windowId);

// The number of a rest request, when the window-system message (SDL_SYSWMEVENT) is one.
std::optional<std::int64_t> RestRequestOf(const SDL_SysWMmsg* message);

}  // namespace host
