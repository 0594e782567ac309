#pragma once
// A continuous gesture: a finger held still (within a small distance) for the minimum duration
// begins it, on the frame ticker; moves then change it and lifting ends it. Moving too far before
// it begins fails it, so that a drag is left to a pan; once begun it has won over pans that had
// not begun.

#include "platform/ui/FrameTicker.h"
#include "platform/ui/GestureRecognizer.h"

namespace ui {

class LongPressGestureRecognizer : public GestureRecognizer {
 public:
  static constexpr double kMinimumPressDuration = 0.5;
  static constexpr double kAllowableMovement = 10;

  using GestureRecognizer::GestureRecognizer;

  void TouchesBegan(const TouchList& touches, const TouchEvent& event) override;
  void TouchesMoved(const TouchList& touches, const TouchEvent& event) override;
  void TouchesEnded(const TouchList& touches, const TouchEvent& event) override;
  void TouchesCancelled(const TouchList& touches, const TouchEvent& event) override;

 protected:
  bool IsContinuous() const override { return true; }
  void Reset() override;

 private:
  Point start_;
  double began_ = 0;
  FrameTicker::Subscription ticker_;
};

}  // namespace ui
