#pragma once
// The questions a gesture recognizer asks its delegate; the defaults approve.

namespace ui {

class GestureRecognizer;
class Touch;

class GestureRecognizerDelegate {
 public:
  virtual ~GestureRecognizerDelegate() = default;
  // Asked when the recognizer would leave the possible state; false makes it fail.
  virtual bool GestureRecognizerShouldBegin(GestureRecognizer& /*recognizer*/) { return true; }
  // Asked before a new touch reaches the recognizer; false keeps that touch from it.
  virtual bool GestureRecognizerShouldReceiveTouch(GestureRecognizer& /*recognizer*/,
                                                   Touch& /*touch*/) {
    return true;
  }
};

}  // namespace ui
