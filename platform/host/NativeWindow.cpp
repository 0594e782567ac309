#include "platform/host/NativeWindow.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace host {

namespace {

// More refusals than this between two turns of the loop are the same storm; the first tell it.
constexpr std::size_t kMostNoted = 64;

std::mutex notedMutex;
std::vector<RefusedRequest> noted;

#if defined(SDL_VIDEO_DRIVER_X11)
void (*connectionLost)(const std::string&) = nullptr;

// Neither handler may ask the server anything: the connection is gone, or the request that
// failed is behind us. What a refusal means is decided by the loop, outside Xlib.
int OnIoError(Display* /*display*/) {
  if (connectionLost) connectionLost("the connection to the X server was lost");
  return 0;  // Xlib ends the process when this returns
}

int OnError(Display* /*display*/, XErrorEvent* error) {
  const std::lock_guard lock(notedMutex);
  if (noted.size() < kMostNoted) {
    noted.push_back({error->request_code, error->minor_code, error->error_code,
                     static_cast<std::uint64_t>(error->resourceid)});
  }
  return 0;
}
#endif
}  // namespace

bool RefusedRequest::ResourceGone() const {
#if defined(SDL_VIDEO_DRIVER_X11)
  return errorCode == BadWindow || errorCode == BadDrawable;
#else
  return false;
#endif
}

std::string RefusedRequest::Text() const {
  return "request " + std::to_string(requestCode) + "." + std::to_string(minorCode) + " (error " +
         std::to_string(errorCode) + ")";
}

std::vector<RefusedRequest> TakeRefusedRequests() {
  const std::lock_guard lock(notedMutex);
  return std::exchange(noted, {});
}

void OnConnectionLost(void (*lost)(const std::string& what)) {
#if defined(SDL_VIDEO_DRIVER_X11)
  connectionLost = lost;
  // What an earlier window left behind (its own end) is not this one's.
  TakeRefusedRequests();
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

namespace {
#if defined(SDL_VIDEO_DRIVER_X11)
Display* DisplayOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
    return info.info.x11.display;
  }
  return nullptr;
}
#endif
}  // namespace

std::string DisplayNameOf(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (Display* display = DisplayOf(window)) return DisplayString(display);
#else
  (void)window;
#endif
  return {};
}

std::uint64_t ClipboardOwnerOf(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (Display* display = DisplayOf(window)) {
    return static_cast<std::uint64_t>(XGetSelectionOwner(display, XInternAtom(display, "CLIPBOARD", False)));
  }
#else
  (void)window;
#endif
  return 0;
}

void DestroyWindowAndWait(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  Display* display = nullptr;
  if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
    display = info.info.x11.display;
  }
  SDL_DestroyWindow(window);
  if (display != nullptr) XSync(display, False);
#else
  SDL_DestroyWindow(window);
#endif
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
