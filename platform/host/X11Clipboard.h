#pragma once
// The desktop's clipboard (the X selection CLIPBOARD) as the pasteboard asks it, on an X
// connection of its own, so that waiting for another program's answer never touches the
// window's events. Whether there is a text to paste is asked without reading it: no owner, no
// text; the program's own copy, its text; another program's, the targets it offers (asked within
// a short limit; unanswered, none, and the silent owner is not asked again until it answers).
// The text is read only for a paste, within a limit of its own. A slow or stopped owner costs at
// most one limit and keeps its copy: nothing here ever takes the clipboard over (SDL does it only
// for the program's own copy).

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace host {

class X11Clipboard {
 public:
  struct Limits {
    std::chrono::milliseconds ask{150};
    std::chrono::milliseconds read{500};
  };

  // None when the display cannot be opened.
  static std::unique_ptr<X11Clipboard> Open(const std::string& displayName, Limits limits);
  ~X11Clipboard();
  X11Clipboard(const X11Clipboard&) = delete;
  X11Clipboard& operator=(const X11Clipboard&) = delete;

  // The program copied `text`, and `owner` (SDL's window) holds the clipboard for it.
  void NoteOwnCopy(std::u16string text, std::uint64_t owner);
  bool HasText();
  // None: no text, or none within the limit.
  std::optional<std::u16string> Text();

  // Questions to another program that ran to their limit unanswered.
  int TimedOut() const;

 private:
  struct State;
  explicit X11Clipboard(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace host
