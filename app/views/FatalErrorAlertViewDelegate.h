#pragma once
// The fatal alert's delegate: its only button ends the application, from the run loop, once the
// tap has been handled.

#include "platform/ui/AlertViewDelegate.h"

namespace uydict {

class FatalErrorAlertViewDelegate : public ui::AlertViewDelegate {
 public:
  FatalErrorAlertViewDelegate() = default;

  void Clicked(ui::AlertView& alert, int buttonIndex) override;
};

}  // namespace uydict
