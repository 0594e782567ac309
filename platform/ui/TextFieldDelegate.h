#pragma once
// What a text field asks its delegate; every method has the answer a field gives alone.

namespace ui {

class TextField;

class TextFieldDelegate {
 public:
  virtual ~TextFieldDelegate() = default;
  // Return was typed; the field inserts nothing whatever the answer.
  virtual bool ShouldReturn(TextField& /*field*/) { return true; }
};

}  // namespace ui
