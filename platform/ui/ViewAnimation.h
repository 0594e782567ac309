#pragma once
// Block animations. The animation block runs at once and sets the model values; every animatable
// change it makes (frame, bounds origin, alpha, background colour) is kept on its view for the
// renderer, which draws the values in between. The completion runs later on the main run loop,
// when the animation's delay and duration have passed on the clock, with true; animations with
// equal deadlines complete in the order they were made, also with a zero duration. Animations
// nest: a block started inside another block is an animation of its own.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/ui/AnimationOptions.h"
#include "platform/ui/AnimationRecord.h"
#include "platform/ui/PropertyAnimation.h"

namespace ui {

class View;

class ViewAnimation {
 public:
  using Block = std::function<void()>;
  using Completion = std::function<void(bool finished)>;

  static void Animate(double duration, double delay, AnimationOptions options, Block animations,
                      Completion completion);
  static void Animate(double duration, Block animations, Completion completion = {});

  // Seconds on the main run loop's clock.
  static double Now();

  // What the animations did, kept while recording is on (tests turn it on).
  static void SetRecording(bool recording);
  static const std::vector<AnimationRecord>& Records();
  static void ClearRecords();

 private:
  friend class View;
  // Called by the view's setters before they change an animatable property.
  static void NoteChange(View& view, AnimatedProperty property, const AnimatedValue& from,
                         const AnimatedValue& to);
};

}  // namespace ui
