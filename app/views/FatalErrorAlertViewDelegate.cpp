/*
 * Ends the application when button 0 is tapped by posting the termination to the main run loop
 * with zero delay; any other index does nothing.
 */
#include "app/views/FatalErrorAlertViewDelegate.h"

#include "platform/ns/RunLoop.h"
#include "platform/ui/Application.h"

namespace uydict {

void FatalErrorAlertViewDelegate::Clicked(ui::AlertView& /*alert*/, int buttonIndex) {
  if (buttonIndex != 0) return;
  ns::RunLoop::PostToMainDelayed(ns::RunLoop::Duration::zero(), [] {
    if (const auto application = ui::Application::Shared()) application->Terminate();
  });
}

}  // namespace uydict
