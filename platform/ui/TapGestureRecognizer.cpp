/*
 * Recognizes a tap by remembering where the current touch went down and failing once it moves more
 * than kAllowableMovement from there. A lift while still Possible ends the gesture.
 */
#include "platform/ui/TapGestureRecognizer.h"

#include <cmath>

#include "platform/ui/Touch.h"

namespace ui {

void TapGestureRecognizer::TouchesBegan(const TouchList& touches, const TouchEvent& event) {
  GestureRecognizer::TouchesBegan(touches, event);
  if (CurrentTouch()) start_ = CurrentTouch()->LocationInWindow();
}

void TapGestureRecognizer::TouchesMoved(const TouchList& /*touches*/, const TouchEvent& /*event*/) {
  if (!CurrentTouch() || State() != GestureRecognizerState::Possible) return;
  const Point p = CurrentTouch()->LocationInWindow();
  // A move of (6, 8) is exactly 10 and still counts as a tap.
  if (std::hypot(p.x - start_.x, p.y - start_.y) > kAllowableMovement) {
    SetState(GestureRecognizerState::Failed);
  }
}

void TapGestureRecognizer::TouchesEnded(const TouchList& touches, const TouchEvent& event) {
  // Runs the movement check on the final position before ending.
  TouchesMoved(touches, event);
  if (State() == GestureRecognizerState::Possible) SetState(GestureRecognizerState::Ended);
}

}  // namespace ui
