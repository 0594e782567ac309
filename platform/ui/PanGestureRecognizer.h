#pragma once
// A continuous gesture that begins once the finger has moved a threshold distance from where it
// went down, then reports its translation from that point and its velocity in points per second,
// measured from the timestamps of the touch samples.

#include <deque>

#include "platform/ui/GestureRecognizer.h"

namespace ui {

class PanGestureRecognizer : public GestureRecognizer {
 public:
  // The distance the finger must travel before the pan begins.
  static constexpr double kBeginDistance = 10;
  // The velocity is measured over the samples of this last stretch of time.
  static constexpr double kVelocityWindow = 0.1;

  using GestureRecognizer::GestureRecognizer;

  // Without transforms, translations and velocities are the same in every view's coordinates.
  Point TranslationInView(const class View* view) const;
  void SetTranslation(const Point& translation, const class View* view);
  Point VelocityInView(const class View* view) const;

  void TouchesBegan(const TouchList& touches, const TouchEvent& event) override;
  void TouchesMoved(const TouchList& touches, const TouchEvent& event) override;
  void TouchesEnded(const TouchList& touches, const TouchEvent& event) override;

 protected:
  bool IsContinuous() const override { return true; }
  void Reset() override;
  // Whether a movement by `translation` may begin the pan; a scroll view's pan refuses movements
  // along an axis it cannot scroll, leaving the touch to the recognizers of its ancestors.
  virtual bool BeginsForMovement(const Point& /*translation*/) const { return true; }

 private:
  struct Sample {
    double time;
    Point location;
  };
  void AddSample(const Touch& touch);

  Point start_;
  std::deque<Sample> samples_;
};

}  // namespace ui
