#pragma once
// The desktop keyboard as the phone's keyboard: SDL's keyboard events translated into the
// application's keyboard input (ui::Application::InsertText and its neighbours), the calls the
// test harness makes as well, which route them to the key window's first responder.
//
//   SDL_TEXTINPUT    typed (or committed) text
//   SDL_TEXTEDITING  the input method's marked text, with its cursor and selection
//   SDL_KEYDOWN      Return, Backspace; arrows, Home, End and Delete as key commands; a key with
//                    Control or the Command (GUI) key held as a shortcut key command
//
// While the first responder has marked text the input method is composing and takes the keys
// itself, so key-down events are left to it.

#include <cstdint>
#include <optional>

#include "platform/ui/Geometry.h"
#include "platform/ui/KeyCommand.h"

union SDL_Event;

namespace ui {
class KeyInput;
}

namespace host {

class KeyboardInput {
 public:
  // True when the event is the keyboard's (whether or not anyone took it).
  static bool Handle(const SDL_Event& event);
  // The key command a key-down event stands for, if any; Return and Backspace are none.
  static std::optional<ui::KeyCommand> CommandOf(const SDL_Event& event);
  // Where the input method was last told the first responder's caret is (in points, in the
  // window), and when.
  struct InputMethodPlace {
    std::optional<ui::Rect> rect;
    const ui::KeyInput* target = nullptr;
    std::uint64_t generation = 0;  // the display generation it was placed at
    int asked = 0;                 // how often the caret was asked for
  };
  // Tells the input method where the first responder's caret is, so that its window sits beside
  // it; `scale` is the window's pixels per point. Only when it may have moved since `place`:
  // another first responder, or a visible change (the display generation moved on; a caret
  // move, an edit, a scroll and a slide all are one); and it is told only of a move.
  static void PlaceInputMethod(double scale, InputMethodPlace& place);
};

}  // namespace host
