// Another program on the clipboard, for the clipboard's tests: it owns CLIPBOARD and says
// "owning <window>" once it does, then answers as its mode says until it is ended:
//   text TEXT  offers UTF8_STRING and gives TEXT
//   no-text    offers only an image type and refuses every text
//   silent     never answers (a stopped or hung program)

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string mode = argv[1];
  const std::string text = argc > 2 ? argv[2] : "";
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 1;
  const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
  const Atom targets = XInternAtom(display, "TARGETS", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  const Atom png = XInternAtom(display, "image/png", False);
  XSetSelectionOwner(display, clipboard, window, CurrentTime);
  if (XGetSelectionOwner(display, clipboard) != window) return 1;
  std::printf("owning %lu\n", window);
  std::fflush(stdout);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type != SelectionRequest || mode == "silent") continue;
    const XSelectionRequestEvent& request = event.xselectionrequest;
    XSelectionEvent answer{};
    answer.type = SelectionNotify;
    answer.display = display;
    answer.requestor = request.requestor;
    answer.selection = request.selection;
    answer.target = request.target;
    answer.time = request.time;
    answer.property = None;
    if (request.target == targets) {
      const Atom offered[] = {targets, mode == "text" ? utf8 : png};
      XChangeProperty(display, request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(offered), 2);
      answer.property = request.property;
    } else if (request.target == utf8 && mode == "text") {
      XChangeProperty(display, request.requestor, request.property, utf8, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
      answer.property = request.property;
    }
    XSendEvent(display, request.requestor, False, 0, reinterpret_cast<XEvent*>(&answer));
    XFlush(display);
  }
}
