#pragma once
// What a responder that takes text from the keyboard offers, as the phone's key-input protocol:
// the platform keyboard (the desktop window's) inserts typed text, a line break for Return, and
// deletes backward, all at the first responder.

#include <string_view>

namespace ui {

class KeyInput {
 public:
  virtual ~KeyInput() = default;
  virtual bool HasText() const = 0;
  virtual void InsertText(std::u16string_view text) = 0;
  virtual void DeleteBackward() = 0;
};

}  // namespace ui
