#pragma once
// A key that types no text, as the keyboard delivers it to the first responder: a named key
// (arrows, home, end, delete forward) or a shortcut (a character with Control, Alt or Command),
// with the modifiers held. Which action a shortcut stands for (Ctrl+C for copy) is decided by
// whoever receives it, not here.

#include <string>

namespace ui {

enum class Key { None, Left, Right, Up, Down, Home, End, DeleteForward };

using KeyModifiers = unsigned;
struct KeyModifier {
  static constexpr KeyModifiers None = 0;
  static constexpr KeyModifiers Shift = 1;
  static constexpr KeyModifiers Control = 2;
  static constexpr KeyModifiers Alternate = 4;
  static constexpr KeyModifiers Command = 8;
};

struct KeyCommand {
  Key key = Key::None;
  // For a shortcut, the character of the key without Shift ("c"); empty for a named key.
  std::u16string input;
  KeyModifiers modifiers = KeyModifier::None;

  friend bool operator==(const KeyCommand&, const KeyCommand&) = default;
};

}  // namespace ui
