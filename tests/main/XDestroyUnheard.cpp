// Loaded into the program by its tests (LD_PRELOAD): a window system that never tells the
// program that its window was destroyed (SDL's window-system message of the DestroyNotify is
// dropped), so that the program finds it out as any program may, when the X server refuses a
// later request of its own about the window.

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <dlfcn.h>

extern "C" {

int SDL_PollEvent(SDL_Event* event) {
  using Poll = int (*)(SDL_Event*);
  static const auto real = reinterpret_cast<Poll>(dlsym(RTLD_NEXT, "SDL_PollEvent"));
  for (;;) {
    const int got = real(event);
    if (got != 1 || event == nullptr || event->type != SDL_SYSWMEVENT) return got;
    const SDL_SysWMmsg* message = event->syswm.msg;
    if (message == nullptr || message->subsystem != SDL_SYSWM_X11 ||
        message->msg.x11.event.type != DestroyNotify) {
      return got;
    }
  }
}

}  // extern "C"
