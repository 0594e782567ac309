#pragma once
// The base of controls: enabled, selected and highlighted states, and target-action for control
// events. A touch that goes down in the control is tracked while it moves; it counts as inside
// within 70 points of the bounds, as on the phone, and ends in touch-up-inside or -outside.

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/ControlState.h"
#include "platform/ui/View.h"

namespace ui {

class Control : public View {
 public:
  using Action = std::function<void(Control& sender)>;
  static constexpr double kTrackingMargin = 70;

  using View::View;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool Selected() const { return selected_; }
  void SetSelected(bool selected);
  bool Highlighted() const { return highlighted_; }
  void SetHighlighted(bool highlighted);
  ControlState State() const;

  // The target identifies the registration for RemoveTarget (it is never dereferenced).
  void AddTarget(const void* target, ControlEvents events, Action action);
  // Removes the target's actions for those events; a null target removes every target's.
  void RemoveTarget(const void* target, ControlEvents events);
  bool HasActions(ControlEvents events) const;
  void SendActionsForControlEvents(ControlEvents events);

  void TouchesBegan(const TouchList& touches, const TouchEvent& event) override;
  void TouchesMoved(const TouchList& touches, const TouchEvent& event) override;
  void TouchesEnded(const TouchList& touches, const TouchEvent& event) override;
  void TouchesCancelled(const TouchList& touches, const TouchEvent& event) override;

 protected:
  // Called when enabled, selected or highlighted changes, so subclasses can restyle.
  virtual void StateDidChange() {}

 private:
  struct Registration {
    const void* target;
    ControlEvents events;
    Action action;
  };
  bool TouchInside(const TouchList& touches) const;

  std::vector<Registration> registrations_;
  bool enabled_ = true;
  bool selected_ = false;
  bool highlighted_ = false;
  bool tracking_ = false;
  bool trackingInside_ = false;
};

}  // namespace ui
