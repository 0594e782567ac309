/*
 * Times one touch. Its begin records the window location and timestamp and starts a frame ticker
 * that begins the gesture once the press lasts long enough. While the gesture is still possible,
 * moving past the allowable distance fails it; after it begins, moves change it, and lifting ends
 * it, or fails it if it never began. The ticker is cancelled on every way out, so its callback,
 * which captures this, stops running.
 */
#include "platform/ui/LongPressGestureRecognizer.h"

#include <cmath>

#include "platform/ui/Touch.h"
#include "platform/ui/TouchEvent.h"

namespace ui {

void LongPressGestureRecognizer::TouchesBegan(const TouchList& touches, const TouchEvent& event) {
  GestureRecognizer::TouchesBegan(touches, event);
  // With no current touch there is no press to time or measure.
  if (!CurrentTouch()) return;
  start_ = CurrentTouch()->LocationInWindow();
  began_ = event.Timestamp();
  ticker_ = FrameTicker::Listen([this](double now) {
    // The callback cancels its own subscription once the gesture has left Possible or the touch is
    // gone.
    if (State() != GestureRecognizerState::Possible || !CurrentTouch()) {
      ticker_.Cancel();
      return;
    }
    // The ticker's interval is whole nanoseconds, so its frames fall a little short of the
    // press's half second; a microsecond's slack lets the frame at the half second count.
    if (now - began_ + 1e-6 < kMinimumPressDuration) return;
    ticker_.Cancel();
    SetState(GestureRecognizerState::Began);
  });
}

void LongPressGestureRecognizer::TouchesMoved(const TouchList& /*touches*/,
                                              const TouchEvent& /*event*/) {
  if (!CurrentTouch()) return;
  if (State() == GestureRecognizerState::Possible) {
    const Point p = CurrentTouch()->LocationInWindow();
    // Distance from the start in window points: a move from (0, 0) to (6, 8) is exactly 10 and
    // still allowed; anything farther fails.
    if (std::hypot(p.x - start_.x, p.y - start_.y) > kAllowableMovement) {
      ticker_.Cancel();
      SetState(GestureRecognizerState::Failed);
    }
    return;
  }
  if (State() == GestureRecognizerState::Began || State() == GestureRecognizerState::Changed) {
    SetState(GestureRecognizerState::Changed);
  }
}

void LongPressGestureRecognizer::TouchesEnded(const TouchList& /*touches*/,
                                              const TouchEvent& /*event*/) {
  ticker_.Cancel();
  // Lifted before the press duration, it is a plain tap, so the press fails.
  if (State() == GestureRecognizerState::Possible) {
    SetState(GestureRecognizerState::Failed);
  } else if (State() == GestureRecognizerState::Began ||
             State() == GestureRecognizerState::Changed) {
    SetState(GestureRecognizerState::Ended);
  }
}

void LongPressGestureRecognizer::TouchesCancelled(const TouchList& touches,
                                                  const TouchEvent& event) {
  ticker_.Cancel();
  GestureRecognizer::TouchesCancelled(touches, event);
}

void LongPressGestureRecognizer::Reset() {
  ticker_.Cancel();
  GestureRecognizer::Reset();
}

}  // namespace ui
