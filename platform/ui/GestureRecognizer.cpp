/*
 * Runs the recognizer's state machine. The window calls BeginTracking and feeds the touch
 * handlers. EndTracking or DetachFromView then returns the recognizer to Possible and forgets the
 * touch. Subclasses move the state through SetState, where vetoes and actions happen.
 */
#include "platform/ui/GestureRecognizer.h"

#include <utility>

#include "platform/ui/TouchEvent.h"
#include "platform/ui/GestureRecognizerDelegate.h"
#include "platform/ui/Touch.h"
#include "platform/ui/Window.h"

namespace ui {

GestureRecognizer::GestureRecognizer(Action action) { AddTarget(std::move(action)); }

GestureRecognizer::~GestureRecognizer() = default;

void GestureRecognizer::AddTarget(Action action) {
  if (action) actions_.push_back(std::move(action));
}

void GestureRecognizer::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Disabling mid-gesture first moves an active gesture to Cancelled, then drops the arbiter and
  // touch and returns to Possible.
  if (!enabled) {
    if (Active()) SetState(GestureRecognizerState::Cancelled);
    EndTracking();
  }
}

Point GestureRecognizer::LocationInView(const class View* view) const {
  return touch_ ? touch_->LocationInView(view) : Point{};
}

void GestureRecognizer::TouchesBegan(const TouchList& touches, const TouchEvent& /*event*/) {
  if (!touches.empty()) touch_ = touches.front();
}
void GestureRecognizer::TouchesMoved(const TouchList&, const TouchEvent&) {}
void GestureRecognizer::TouchesEnded(const TouchList&, const TouchEvent&) {}
void GestureRecognizer::TouchesCancelled(const TouchList&, const TouchEvent&) {
  // A gesture already begun ends as Cancelled; one not yet begun fails.
  SetState(Active() ? GestureRecognizerState::Cancelled : GestureRecognizerState::Failed);
}

void GestureRecognizer::SetState(GestureRecognizerState state) {
  const bool leavingPossible = state_ == GestureRecognizerState::Possible &&
                               (state == GestureRecognizerState::Began ||
                                state == GestureRecognizerState::Ended);
  // Only the first step out of Possible can be vetoed, first by the delegate, then by the window.
  // A veto fails the recognizer without calling any action.
  if (leavingPossible) {
    const auto delegate = delegate_.lock();
    if (delegate && !delegate->GestureRecognizerShouldBegin(*this)) {
      state_ = GestureRecognizerState::Failed;
      return;
    }
    const auto arbiter = arbiter_.lock();
    if (arbiter && !arbiter->RecognizerWillBegin(*this)) {
      state_ = GestureRecognizerState::Failed;
      return;
    }
  }
  state_ = state;
  if (state == GestureRecognizerState::Failed || state == GestureRecognizerState::Possible) return;
  // Discrete recognizers call their actions only on Ended, so their Cancelled is silent.
  if (!IsContinuous() && state != GestureRecognizerState::Ended) return;
  // The action may remove this recognizer from its view (and so drop the last reference to it).
  const auto keep = shared_from_this();
  const auto actions = actions_;
  for (const auto& action : actions) {
    // Stops once an earlier action has detached the recognizer from its view.
    if (!View()) break;
    action(*this);
  }
}

void GestureRecognizer::Reset() { touch_.reset(); }

void GestureRecognizer::AttachToView(const std::shared_ptr<class View>& view) { view_ = view; }

void GestureRecognizer::DetachFromView() {
  view_.reset();
  EndTracking();
}

void GestureRecognizer::BeginTracking(const std::shared_ptr<class Window>& window) {
  arbiter_ = window;
  state_ = GestureRecognizerState::Possible;
  Reset();
}

void GestureRecognizer::EndTracking() {
  arbiter_.reset();
  state_ = GestureRecognizerState::Possible;
  Reset();
}

}  // namespace ui
