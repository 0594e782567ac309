#pragma once
// SDL's text input, the one way the desktop window reaches the computer's input method: text
// input started and stopped with the text focus, the caret's rectangle that the method's window
// sits beside, and a composition the application ended, for the method to drop. Every call that
// reaches SDL is counted, so that a test sees what the method was told, not only what the window
// kept.

struct SDL_Rect;

namespace host {

class SdlTextInput {
 public:
  struct Calls {
    int starts = 0;
    int stops = 0;
    int rects = 0;
    int clears = 0;
  };

  static void Start();
  static void Stop();
  static void SetRect(const SDL_Rect& rect);
  // SDL_ClearComposition reaches the method only on some systems (not on X11); stopping and
  // starting text input resets it on the others. The stop also drops the text events SDL has
  // queued: they came from the composition that ended.
  static void ClearComposition();

  static const Calls& Counted() { return calls_; }

 private:
  static Calls calls_;
};

}  // namespace host
