#pragma once
// What an action sheet tells its delegate: which button the user tapped (before the sheet goes
// away). Dismissing a sheet in code does not count as a tap.

namespace ui {

class ActionSheet;

class ActionSheetDelegate {
 public:
  virtual ~ActionSheetDelegate() = default;
  virtual void Clicked(ActionSheet& /*sheet*/, int /*buttonIndex*/) {}
};

}  // namespace ui
