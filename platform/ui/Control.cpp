/*
 * Holds a control's enabled, selected and highlighted flags, its target-action registrations keyed
 * by event bits, and the tracking of one touch sequence. Began starts tracking, Moved re-tests the
 * touch against the grown bounds, and Ended or Cancelled stop tracking. Each of these steps sets
 * the highlight and sends its events through SendActionsForControlEvents.
 */
#include "platform/ui/Control.h"

#include <utility>

#include "platform/ui/Touch.h"

namespace ui {

void Control::SetEnabled(bool enabled) {
  // Redraw and StateDidChange happen only on a real change, as in the other two setters.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  SetNeedsDisplay();
  StateDidChange();
}

void Control::SetSelected(bool selected) {
  if (selected_ == selected) return;
  selected_ = selected;
  SetNeedsDisplay();
  StateDidChange();
}

void Control::SetHighlighted(bool highlighted) {
  if (highlighted_ == highlighted) return;
  highlighted_ = highlighted;
  SetNeedsDisplay();
  StateDidChange();
}

ControlState Control::State() const {
  ControlState state = ControlStates::Normal;
  if (highlighted_) state |= ControlStates::Highlighted;
  if (!enabled_) state |= ControlStates::Disabled;
  // Highlighted and disabled give 1 | 2 = 3.
  if (selected_) state |= ControlStates::Selected;
  return state;
}

void Control::AddTarget(const void* target, ControlEvents events, Action action) {
  if (events == 0 || !action) return;
  registrations_.push_back(Registration{target, events, std::move(action)});
}

void Control::RemoveTarget(const void* target, ControlEvents events) {
  for (auto& registration : registrations_) {
    // Clears only the given bits: removing TouchDown from TouchDown | TouchUpInside (1 | 64)
    // leaves 64, and registrations left with 0 are erased below.
    if (target == nullptr || registration.target == target) registration.events &= ~events;
  }
  std::erase_if(registrations_, [](const Registration& r) { return r.events == 0; });
}

bool Control::HasActions(ControlEvents events) const {
  for (const auto& registration : registrations_) {
    if ((registration.events & events) != 0) return true;
  }
  return false;
}

void Control::SendActionsForControlEvents(ControlEvents events) {
  // An action may remove targets or the control itself.
  const auto keep = Shared();
  // Iterating a copy lets actions change the registrations mid-loop; one removed during this
  // dispatch still runs.
  const auto registrations = registrations_;
  for (const auto& registration : registrations) {
    if ((registration.events & events) != 0) registration.action(*this);
  }
}

bool Control::TouchInside(const TouchList& touches) const {
  if (touches.empty()) return false;
  const Point p = touches.front()->LocationInView(this);
  // Bounds of 100 by 44 at the origin grow to (-70, -70, 240, 184), so x = -70 is inside and x =
  // 170 is not.
  return Bounds().Inset(-kTrackingMargin, -kTrackingMargin).Contains(p);
}

void Control::TouchesBegan(const TouchList& /*touches*/, const TouchEvent& /*event*/) {
  // A disabled control never starts tracking, so the rest of the sequence is ignored.
  if (!enabled_) return;
  tracking_ = true;
  trackingInside_ = true;
  SetHighlighted(true);
  SendActionsForControlEvents(ControlEvent::TouchDown);
}

void Control::TouchesMoved(const TouchList& touches, const TouchEvent& /*event*/) {
  if (!tracking_) return;
  const bool inside = TouchInside(touches);
  ControlEvents events = inside ? ControlEvent::TouchDragInside : ControlEvent::TouchDragOutside;
  if (inside != trackingInside_) {
    // Crossing out sends TouchDragOutside | TouchDragExit; later outside moves send
    // TouchDragOutside alone.
    events |= inside ? ControlEvent::TouchDragEnter : ControlEvent::TouchDragExit;
  }
  trackingInside_ = inside;
  SetHighlighted(inside);
  SendActionsForControlEvents(events);
}

void Control::TouchesEnded(const TouchList& touches, const TouchEvent& /*event*/) {
  if (!tracking_) return;
  tracking_ = false;
  SetHighlighted(false);
  SendActionsForControlEvents(TouchInside(touches) ? ControlEvent::TouchUpInside
                                                   : ControlEvent::TouchUpOutside);
}

void Control::TouchesCancelled(const TouchList& /*touches*/, const TouchEvent& /*event*/) {
  if (!tracking_) return;
  tracking_ = false;
  SetHighlighted(false);
  SendActionsForControlEvents(ControlEvent::TouchCancel);
}

}  // namespace ui
