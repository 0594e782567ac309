#pragma once
// What the window system says about an SDL window: its X11 window and the descriptor of the X11
// connection. Kept apart because Xlib's headers define macros (None, Status, Window, ...) that
// clash with the toolkit's names.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_SysWMmsg;

namespace host {

struct NativeWindow {
  std::uint64_t windowId;
  int connectionFd;
};

// None unless SDL runs on X11.
std::optional<NativeWindow> NativeWindowOf(SDL_Window* window);
// The name of the X display SDL opened for the window (empty unless SDL runs on X11).
std::string DisplayNameOf(SDL_Window* window);
// The X window that holds the clipboard now, asked on SDL's own connection, so that a copy SDL
// just made is seen (0 when there is none, or not on X11).
std::uint64_t ClipboardOwnerOf(SDL_Window* window);

// The client message that asks the window to say when it has come to rest (its first datum is
// the request's number). It travels through the X server behind the input sent before it, so the
// answer speaks of that input too.
inline constexpr const char* kRestRequestMessage = "_UYDICT_REST_REQUEST";

// Xlib ends the process (status 1) when the connection to the X server is lost (the server
// ended, another client killed ours: xkill), and by default also when the server refuses a
// request. From now on `lost` runs first when the connection is lost, with what happened; when it
// returns, Xlib still ends the process. A refused request no longer ends anything: it is only
// noted, for TakeRefusedRequests. X11 only; elsewhere nothing changes.
void OnConnectionLost(void (*lost)(const std::string& what));

// A request the X server refused (an X error), as Xlib's error handler noted it.
struct RefusedRequest {
  int requestCode;
  int minorCode;
  int errorCode;
  std::uint64_t resource;
  // The resource no longer exists (BadWindow, BadDrawable): a window that was destroyed.
  bool ResourceGone() const;
  // "request 18.0 (error 3)", without the resource: the same refusal about other resources is
  // the same failure.
  std::string Text() const;
};

// The refusals noted since the last call, oldest first; past a bound in one go only the first
// are kept. Main thread (the one that uses the connection).
std::vector<RefusedRequest> TakeRefusedRequests();

// Destroys the window and waits for the server's answer: when another client destroyed it
// already, the refusal comes while this program's handler is in place (it is only noted), not
// later, at the video's end, to Xlib's default one, which ends the process.
void DestroyWindowAndWait(SDL_Window* window);

// Whether the window-system message (SDL_SYSWMEVENT) says that the window was destroyed (by
// another client: we destroy ours only at the end).
bool DestroysWindow(const SDL_SysWMmsg* message, std::uint64_t windowId);

// The number of a rest request, when the window-system message (SDL_SYSWMEVENT) is one.
std::optional<std::int64_t> RestRequestOf(const SDL_SysWMmsg* message);

}  // namespace host
