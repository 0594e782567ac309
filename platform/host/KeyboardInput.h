#pragma once
// The desktop keyboard as the phone's platform keyboard: typed text, Return and Backspace go to
// the key window's first responder when it takes text input, and nowhere otherwise.

#include <string_view>

namespace host {

class KeyboardInput {
 public:
  // UTF-8 text as the window system delivers it.
  static void InsertText(std::string_view utf8);
  static void Return();
  static void DeleteBackward();
};

}  // namespace host
