#pragma once
// What an alert tells its delegate: which button the user tapped (before the alert goes away).
// Dismissing an alert in code does not count as a tap.

namespace ui {

class AlertView;

class AlertViewDelegate {
 public:
  virtual ~AlertViewDelegate() = default;
  virtual void Clicked(AlertView& /*alert*/, int /*buttonIndex*/) {}
};

}  // namespace ui
