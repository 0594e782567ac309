// Loaded into the program by its tests (LD_PRELOAD): an X server that answers the first
// UYDICT_TEST_X_OPENS connections and then no more, as a busy server may at any moment. Where
// the program starts SDL's video twice, the second start finds no X server and SDL falls back
// to an off-screen driver.

#include <dlfcn.h>

#include <atomic>
#include <cstdlib>

extern "C" {

struct _XDisplay;

_XDisplay* XOpenDisplay(const char* name) {
  using Open = _XDisplay* (*)(const char*);
  static const auto real = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "XOpenDisplay"));
  static std::atomic<int> opened{0};
  const char* limit = std::getenv("UYDICT_TEST_X_OPENS");
  if (limit != nullptr && ++opened > std::atoi(limit)) return nullptr;
  return real(name);
}

}  // extern "C"
