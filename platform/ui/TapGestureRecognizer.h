#pragma once
// A discrete gesture: a touch that goes down and up without wandering further than a small
// distance recognizes a tap when it lifts.

#include "platform/ui/GestureRecognizer.h"

namespace ui {

class TapGestureRecognizer : public GestureRecognizer {
 public:
  // How far the finger may wander before the touch is no tap.
  static constexpr double kAllowableMovement = 10;

  using GestureRecognizer::GestureRecognizer;

  void TouchesBegan(const TouchList& touches, const TouchEvent& event) override;
  void TouchesMoved(const TouchList& touches, const TouchEvent& event) override;
  void TouchesEnded(const TouchList& touches, const TouchEvent& event) override;

 protected:
  bool IsContinuous() const override { return false; }

 private:
  Point start_;
};

}  // namespace ui
