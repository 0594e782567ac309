/*
 * Follows the recognizer's current touch: TouchesBegan records the start point and first sample,
 * TouchesMoved adds samples and begins the pan once it has moved kBeginDistance (failing if
 * BeginsForMovement refuses), then reports changes; TouchesEnded ends it or fails it. Translation
 * is the last sample minus start_, and velocity comes from the samples inside the last
 * kVelocityWindow seconds, which AddSample keeps.
 */
#include "platform/ui/PanGestureRecognizer.h"

#include <cmath>

#include "platform/ui/Touch.h"

namespace ui {

Point PanGestureRecognizer::TranslationInView(const class View* /*view*/) const {
  if (samples_.empty()) return Point{};
  const Point now = samples_.back().location;
  // Measured from start_, which SetTranslation can move.
  return Point{now.x - start_.x, now.y - start_.y};
}

void PanGestureRecognizer::SetTranslation(const Point& translation, const class View* /*view*/) {
  const Point now = samples_.empty() ? start_ : samples_.back().location;
  // Moves the origin so that the current translation equals the given one: setting (0, 0) makes
  // the current point the new origin.
  start_ = Point{now.x - translation.x, now.y - translation.y};
}

Point PanGestureRecognizer::VelocityInView(const class View* /*view*/) const {
  if (samples_.size() < 2) return Point{};
  const Sample& last = samples_.back();
  const Sample* first = &last;
  // Walks back to the oldest sample within the window: samples at 0.00, 0.05 and 0.12 give first
  // 0.05 (0.12 - 0.00 exceeds 0.1), so dt is 0.07.
  for (auto it = samples_.rbegin(); it != samples_.rend(); ++it) {
    if (last.time - it->time > kVelocityWindow) break;
    first = &*it;
  }
  const double dt = last.time - first->time;
  // Equal timestamps give dt 0, and velocity is zero rather than a division by zero.
  if (!(dt > 0)) return Point{};
  return Point{(last.location.x - first->location.x) / dt,
               (last.location.y - first->location.y) / dt};
}

void PanGestureRecognizer::AddSample(const Touch& touch) {
  const double time = touch.Timestamp();
  samples_.push_back(Sample{time, touch.LocationInWindow()});
  while (samples_.size() > 2 && time - samples_[1].time > kVelocityWindow) samples_.pop_front();
}

void PanGestureRecognizer::TouchesBegan(const TouchList& touches, const TouchEvent& event) {
  GestureRecognizer::TouchesBegan(touches, event);
  // Without a current touch there is nothing to track.
  if (!CurrentTouch()) return;
  start_ = CurrentTouch()->LocationInWindow();
  samples_.clear();
  AddSample(*CurrentTouch());
}

void PanGestureRecognizer::TouchesMoved(const TouchList& /*touches*/, const TouchEvent& /*event*/) {
  if (!CurrentTouch()) return;
  AddSample(*CurrentTouch());
  switch (State()) {
    case GestureRecognizerState::Possible: {
      const Point t = TranslationInView(nullptr);
      // Stays possible below 10 points: a move of (6, 8) is exactly 10 and begins the pan.
      if (std::hypot(t.x, t.y) < kBeginDistance) return;
      if (!BeginsForMovement(t)) {
        SetState(GestureRecognizerState::Failed);
        return;
      }
      SetState(GestureRecognizerState::Began);
      return;
    }
    case GestureRecognizerState::Began:
    case GestureRecognizerState::Changed:
      SetState(GestureRecognizerState::Changed);
      return;
    default:
      return;
  }
}

void PanGestureRecognizer::TouchesEnded(const TouchList& /*touches*/, const TouchEvent& /*event*/) {
  if (!CurrentTouch()) return;
  AddSample(*CurrentTouch());
  if (State() == GestureRecognizerState::Began || State() == GestureRecognizerState::Changed) {
    SetState(GestureRecognizerState::Ended);
  } else if (State() == GestureRecognizerState::Possible) {
    // Lifted before moving far enough: not a pan.
    SetState(GestureRecognizerState::Failed);
  }
}

void PanGestureRecognizer::Reset() {
  GestureRecognizer::Reset();
  // start_ is left as is; the next TouchesBegan sets it again.
  samples_.clear();
}

}  // namespace ui
