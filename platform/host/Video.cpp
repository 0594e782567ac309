/*
 * Starts SDL's video only when an environment variable names a display or a driver, records
 * whether the driver shows its windows, and quits video at destruction only if it was started.
 */
#include "platform/host/Video.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>

namespace host {

namespace {
bool Named(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}
}  // namespace

Video::Video() {
  if (!Named("DISPLAY") && !Named("WAYLAND_DISPLAY") && !Named("SDL_VIDEODRIVER")) return;
  started_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (!started_) return;
  const char* driver = SDL_GetCurrentVideoDriver();
  seen_ = driver != nullptr && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

Video::~Video() {
  if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace host
