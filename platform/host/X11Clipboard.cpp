#include "platform/host/X11Clipboard.h"

#include <poll.h>

#include <algorithm>
#include <string>
#include <utility>

#include "platform/ns/Text.h"

// Last: Xlib's macros (None, True, Status, ...) reach only what follows.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace host {

using Clock = std::chrono::steady_clock;

struct X11Clipboard::State {
  Display* display = nullptr;
  ::Window requestor = 0;
  Atom clipboard = 0, targets = 0, utf8 = 0, text = 0, incr = 0, targetsProperty = 0,
       textProperty = 0;
  Limits limits;
  ::Window ownOwner = 0;
  std::u16string ownText;
  // The owner asked for its targets that has not answered yet (0: none).
  ::Window pending = 0;
  int timedOut = 0;

  ::Window Owner() const { return XGetSelectionOwner(display, clipboard); }

  // Whether the targets an owner answered with (read from `property`, then deleted) hold a text.
  bool OffersText(Atom property) {
    bool offers = false;
    if (property != 0) {
      Atom type = 0;
      int format = 0;
      unsigned long count = 0;
      unsigned long after = 0;
      unsigned char* data = nullptr;
      if (XGetWindowProperty(display, requestor, property, 0, 1024, True, AnyPropertyType, &type,
                             &format, &count, &after, &data) == Success &&
          data != nullptr) {
        if (format == 32) {
          const auto* atoms = reinterpret_cast<const Atom*>(data);
          offers = std::any_of(atoms, atoms + count, [this](Atom a) {
            return a == utf8 || a == XA_STRING || a == text;
          });
        }
        XFree(data);
      }
    }
    return offers;
  }

  // Waits for the owner's answer to a conversion into `property` until `deadline`; the other
  // answers that come meanwhile (late ones to earlier questions) are noted or dropped.
  bool WaitForSelection(Atom property, Clock::time_point deadline, XSelectionEvent& answer) {
    return WaitFor(deadline, [&](const XEvent& event) {
      if (event.type != SelectionNotify) return false;
      const XSelectionEvent& e = event.xselection;
      const bool mine = e.property == property ||
                        (e.property == 0 && property == targetsProperty && e.target == targets) ||
                        (e.property == 0 && property == textProperty && e.target != targets);
      if (mine) answer = e;
      return mine;
    });
  }

  template <typename Match>
  bool WaitFor(Clock::time_point deadline, Match match) {
    for (;;) {
      while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (match(event)) return true;
        Late(event);
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      if (left.count() <= 0) return false;
      pollfd fd{ConnectionNumber(display), POLLIN, 0};
      poll(&fd, 1, static_cast<int>(left.count()) + 1);
    }
  }

  // An answer that came after its question gave up: the owner answers again, so it is asked
  // again next time; the late answer itself is thrown away.
  void Late(const XEvent& event) {
    if (event.type != SelectionNotify) return;
    if (event.xselection.target == targets) pending = 0;
    if (event.xselection.property != 0) {
      XDeleteProperty(display, requestor, event.xselection.property);
    }
  }

  void TakeLateAnswers() {
    WaitFor(Clock::now(), [](const XEvent&) { return false; });
  }

  std::optional<std::string> ReadText(Atom target, Clock::time_point deadline) {
    XConvertSelection(display, clipboard, target, textProperty, requestor, CurrentTime);
    XSelectionEvent answer{};
    if (!WaitForSelection(textProperty, deadline, answer)) {
      ++timedOut;
      return std::nullopt;
    }
    if (answer.property == 0) return std::nullopt;  // refused
    Atom type = 0;
    std::string bytes;
    if (!ReadProperty(bytes, type)) return std::nullopt;
    if (type != incr) return bytes;
    // A large text comes in pieces, each announced by a new value of the property; an empty
    // piece ends it.
    bytes.clear();
    for (;;) {
      const bool came = WaitFor(deadline, [&](const XEvent& event) {
        return event.type == PropertyNotify && event.xproperty.atom == textProperty &&
               event.xproperty.state == PropertyNewValue;
      });
      if (!came) {
        ++timedOut;
        return std::nullopt;
      }
      std::string piece;
      if (!ReadProperty(piece, type)) return std::nullopt;
      if (piece.empty()) return bytes;
      bytes += piece;
    }
  }

  // Reads and deletes the text property (which tells the owner to send on, for pieces).
  bool ReadProperty(std::string& bytes, Atom& type) {
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    long offset = 0;
    do {
      if (XGetWindowProperty(display, requestor, textProperty, offset, 1 << 16, False,
                             AnyPropertyType, &type, &format, &count, &after, &data) != Success) {
        return false;
      }
      if (data != nullptr) {
        const std::size_t size = count * static_cast<std::size_t>(format / 8);
        bytes.append(reinterpret_cast<const char*>(data), size);
        offset += static_cast<long>(size / 4);
        XFree(data);
        data = nullptr;
      }
    } while (after > 0);
    XDeleteProperty(display, requestor, textProperty);
    XFlush(display);
    return true;
  }
};

std::unique_ptr<X11Clipboard> X11Clipboard::Open(const std::string& displayName, Limits limits) {
  Display* display = XOpenDisplay(displayName.c_str());
  if (display == nullptr) return nullptr;
  auto state = std::make_unique<State>();
  state->display = display;
  state->limits = limits;
  // A window of our own that the owners put their answers on; never shown.
  state->requestor =
      XCreateSimpleWindow(display, DefaultRootWindow(display), -10, -10, 1, 1, 0, 0, 0);
  XSelectInput(display, state->requestor, PropertyChangeMask);
  state->clipboard = XInternAtom(display, "CLIPBOARD", False);
  state->targets = XInternAtom(display, "TARGETS", False);
  state->utf8 = XInternAtom(display, "UTF8_STRING", False);
  state->text = XInternAtom(display, "TEXT", False);
  state->incr = XInternAtom(display, "INCR", False);
  state->targetsProperty = XInternAtom(display, "_UYDICT_CLIPBOARD_TARGETS", False);
  state->textProperty = XInternAtom(display, "_UYDICT_CLIPBOARD_TEXT", False);
  return std::unique_ptr<X11Clipboard>(new X11Clipboard(std::move(state)));
}

X11Clipboard::X11Clipboard(std::unique_ptr<State> state) : state_(std::move(state)) {}

X11Clipboard::~X11Clipboard() {
  XDestroyWindow(state_->display, state_->requestor);
  XCloseDisplay(state_->display);
}

void X11Clipboard::NoteOwnCopy(std::u16string text, std::uint64_t owner) {
  state_->ownText = std::move(text);
  state_->ownOwner = static_cast<::Window>(owner);
}

int X11Clipboard::TimedOut() const { return state_->timedOut; }

bool X11Clipboard::HasText() {
  State& s = *state_;
  s.TakeLateAnswers();
  const ::Window owner = s.Owner();
  if (owner == 0) return false;
  if (owner == s.ownOwner) return !s.ownText.empty();
  // An owner that has not answered the last question is not asked again (nor waited for), and
  // offers nothing until it answers: an earlier answer may be another program's whose window had
  // the same id, or one that was stopped since.
  if (s.pending == owner) return false;
  XConvertSelection(s.display, s.clipboard, s.targets, s.targetsProperty, s.requestor, CurrentTime);
  s.pending = owner;
  XSelectionEvent answer{};
  if (!s.WaitForSelection(s.targetsProperty, Clock::now() + s.limits.ask, answer)) {
    ++s.timedOut;
    return false;
  }
  s.pending = 0;
  return s.OffersText(answer.property);
}

std::optional<std::u16string> X11Clipboard::Text() {
  State& s = *state_;
  s.TakeLateAnswers();
  const ::Window owner = s.Owner();
  if (owner == 0) return std::nullopt;
  if (owner == s.ownOwner) {
    if (s.ownText.empty()) return std::nullopt;
    return s.ownText;
  }
  // Still silent since the last question: no paste rather than a wait.
  if (s.pending == owner) return std::nullopt;
  const auto deadline = Clock::now() + s.limits.read;
  std::u16string text;
  if (auto utf8 = s.ReadText(s.utf8, deadline)) {
    text = ns::Utf8ToUtf16(*utf8);
  } else if (Clock::now() < deadline) {
    // An owner that offers only Latin-1.
    if (auto latin = s.ReadText(XA_STRING, deadline)) {
      for (const char c : *latin) text.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
    }
  }
  if (text.empty()) return std::nullopt;
  return text;
}

}  // namespace host
